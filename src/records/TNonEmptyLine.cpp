/*
 * Blocks a closing command while IsEmpty holds, but passes cmCancel and cmValid on to TInputLine.
 */
#include "records/TNonEmptyLine.h"

#include "ui/MessageBox.h"

bool TNonEmptyLine::Valid(uint16_t command) {
    if (command != cmCancel && command != cmValid && IsEmpty()) {
        Select();
        MessageBox("This field can't be left empty.", mfError | mfOKButton);
        return false;
    }
    return TInputLine::Valid(command);
}
