#pragma once

#include "ui/TMenu.h"
#include "ui/TStatusDef.h"

#include <memory>
#include <vector>

// The menu bar's tree: the system menu, File, Collection, Search, Edit, Window, Preferences.
std::unique_ptr<TMenu> CatalogueMenuTree();

// The status line: one definition for every help context, its visible items and the keys it
// binds.
std::vector<TStatusDef> CatalogueStatusLine();
