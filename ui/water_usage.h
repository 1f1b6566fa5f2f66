// The main window: eleven inputs, fifteen results, and the three handlers that tie them to the
// water calculation.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QObject>
#include <array>

#include "settings/component.h"
#include "ui/tedit.h"
#include "ui/tmask_edit.h"
#include "ui/tpanel.h"

namespace hopvale {

using TGroupBox = QGroupBox;
using TLabel = QLabel;

class TIniOut;

class TWaterUsageForm : public TForm {
  Q_OBJECT
 public:
  // Builds the whole layout, hidden; inputs hold their initial texts and results their
  // placeholders; no change event fires and nothing is calculated. Sets WaterUsageForm.
  explicit TWaterUsageForm(QWidget* parent = nullptr);
  ~TWaterUsageForm() override;

  // Every component, named after its member.
  TPanel* Panel1;
  TGroupBox* HotSideLosses;
  TLabel* Label5;
  TLabel* Evaporation;
  TLabel* Shrinkage;
  TLabel* Label20;
  TLabel* Label21;
  TLabel* Label22;
  TEdit* EditBoilerLoss;
  TEdit* EditEvaporation;
  TEdit* EditShrinkage;
  TGroupBox* MashLosses;
  TLabel* Label2;
  TLabel* Label4;
  TLabel* Label23;
  TLabel* Label25;
  TEdit* EditTunLoss;
  TEdit* EditGrainLoss;
  TGroupBox* TotalWater;
  TEdit* EditAfterKeg;
  TEdit* EditAfterFermenter;
  TGroupBox* PostBoilLosses;
  TLabel* Label1;
  TLabel* FermenterLoss;
  TLabel* Label18;
  TLabel* Label19;
  TEdit* EditKegLoss;
  TEdit* EditFermenterLoss;
  TGroupBox* GroupBox1;
  TEdit* EditAfterBoiler;
  TEdit* EditAfterEvaporation;
  TEdit* EditAfterShrinkage;
  TGroupBox* GroupBox2;
  TEdit* EditAfterTun;
  TEdit* EditAfterGrainLoss;
  // Keeps the eleven inputs from one run to the next.
  TIniOut* IniOut1;
  TGroupBox* MashData;
  TLabel* Label6;
  TLabel* Label7;
  TLabel* Label8;
  TLabel* Label10;
  TLabel* Label12;
  TLabel* Label9;
  TLabel* Label13;
  TLabel* Label14;
  TLabel* Label15;
  TLabel* Label16;
  TLabel* Label32;
  TLabel* Label33;
  TLabel* Label34;
  TMaskEdit* MaskEditBatchSize;
  TMaskEdit* MaskEditGrainBill;
  TMaskEdit* MaskEditThickness;
  TMaskEdit* MaskEditEvapRate;
  TMaskEdit* MaskEditBoilTime;
  TEdit* EditIntoBoiler;
  TGroupBox* GroupBox4;
  TLabel* Label17;
  TLabel* Label26;
  TLabel* Label27;
  TLabel* Label28;
  TLabel* Label3;
  TLabel* Label24;
  TEdit* EditSpargeWater;
  TEdit* EditMashWater;
  TEdit* EditTotalWater;
  TGroupBox* GroupBox5;
  TLabel* Label29;
  TLabel* Label30;
  TLabel* Label31;
  TEdit* EditStrikeTemp;
  TMaskEdit* MaskEditGrainTemp;
  TMaskEdit* MaskEditInfusionTemp;
  TGroupBox* GroupBox3;
  TLabel* Label11;
  TLabel* Label35;

  // The change handler of all eleven inputs: runs the water calculation over the fields.
  // Sender is ignored. Raises what the calculation raises (EConvertError, EOverflow,
  // EZeroDivide, EInvalidOp); results written before the failure stay.
  Q_INVOKABLE void MaskEditBatchSizeChange(QObject* Sender);
  // Stores the inputs' texts, good or bad; never calculates. Failures of single bindings are
  // dropped by the settings component.
  Q_INVOKABLE void FormDestroy(QObject* Sender);
  // Loads the stored inputs (each changed text runs the calculation, its failures dropped), then
  // calculates once more with Sender; raises what that last calculation raises.
  Q_INVOKABLE void FormCreate(QObject* Sender);

 protected:
  bool event(QEvent* event) override;

 private:
  class Fields;
  void AdjustOuterSize();

  std::array<TCustomEdit*, 11> inputs_{};   // in calculation order
  std::array<TCustomEdit*, 15> results_{};  // in calculation order
  bool activated_ = false;
};

// The program's one main window, while it exists.
extern TWaterUsageForm* WaterUsageForm;

}  // namespace hopvale
