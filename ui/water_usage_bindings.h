// The main window's settings: one binding per input, its Text stored under
// HKEY_CURRENT_USER\Software\Vantrel\Hopvale, default = the input's initial text.
#pragma once

#include <QStringList>

namespace hopvale {

class TForm;
class TIniOut;

// The eleven binding lines, in load and save order, e.g.
// "EditBoilerLoss;Text;3.5;Software\Vantrel\Hopvale\Hot Side Losses;boiler loss;1;0".
// Never fails.
QStringList WaterUsageBindingLines();

// Creates the window's settings component "IniOut1", owned by window, with root CURRENT_USER
// and the eleven lines. Never fails.
TIniOut* CreateWaterUsageSettings(TForm* window);

}  // namespace hopvale
