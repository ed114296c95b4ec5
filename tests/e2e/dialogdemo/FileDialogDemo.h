#pragma once

// The standard file dialog in the dialog demo: F3 runs it on "*.vud" in the working
// directory, and a window on the desktop ("File chosen") shows how it ended and the full
// name it gave.
void RunFileDialogDemo();
