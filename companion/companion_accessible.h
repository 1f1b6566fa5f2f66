// What a screen reader is told of the companion windows beyond Qt's defaults: each window is a
// frame (a top-level window with a title), not a filler; a combo box is named by its accessible
// name ("Step 2 kind"), its choice being its value. On Linux Qt names a combo box by its current
// text and leaves its label to a relation, which a combo box inside a table has none of: "Step 2
// kind" was announced as "Infusion".
#pragma once

namespace hopvale {

// Installs the program's accessibility factory once; later calls do nothing. Never fails.
void InstallCompanionAccessibility();

}  // namespace hopvale
