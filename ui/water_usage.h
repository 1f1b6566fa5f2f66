// The main window: eleven inputs, fifteen results, and the three handlers that tie them to the
// water calculation.
#pragma once

#include <QObject>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "settings/iniout.h"
#include "toolkit/component.h"
#include "toolkit/tedit.h"
#include "toolkit/tgroup_box.h"
#include "toolkit/tmask_edit.h"
#include "toolkit/tpanel.h"
#include "ui/companions.h"
#include "ui/layout_builder.h"
#include "ui/window_menu.h"
#include "ui/window_results.h"
#include "ui/window_settings.h"
#include "ui/window_units.h"

namespace hopvale {

class TWaterUsageForm : public TForm {
  Q_OBJECT

  // The controls built from the layout tables, before the members below look them up.
  std::vector<BuiltControl> built_;

 public:
  // Builds the whole layout, hidden; inputs hold their initial texts and results their
  // placeholders; no change event fires and nothing is calculated. Sets WaterUsageForm.
  explicit TWaterUsageForm(QWidget* parent = nullptr);
  ~TWaterUsageForm() override;

  // Every component, named after its member, found among the built controls.
  TPanel* const Panel1 = Built<TPanel>("Panel1");
  TGroupBox* const HotSideLosses = Built<TGroupBox>("HotSideLosses");
  TLabel* const Label5 = Built<TLabel>("Label5");
  TLabel* const Evaporation = Built<TLabel>("Evaporation");
  TLabel* const Shrinkage = Built<TLabel>("Shrinkage");
  TLabel* const Label20 = Built<TLabel>("Label20");
  TLabel* const Label21 = Built<TLabel>("Label21");
  TLabel* const Label22 = Built<TLabel>("Label22");
  TEdit* const EditBoilerLoss = Built<TEdit>("EditBoilerLoss");
  TEdit* const EditEvaporation = Built<TEdit>("EditEvaporation");
  TEdit* const EditShrinkage = Built<TEdit>("EditShrinkage");
  TGroupBox* const MashLosses = Built<TGroupBox>("MashLosses");
  TLabel* const Label2 = Built<TLabel>("Label2");
  TLabel* const Label4 = Built<TLabel>("Label4");
  TLabel* const Label23 = Built<TLabel>("Label23");
  TLabel* const Label25 = Built<TLabel>("Label25");
  TEdit* const EditTunLoss = Built<TEdit>("EditTunLoss");
  TEdit* const EditGrainLoss = Built<TEdit>("EditGrainLoss");
  TGroupBox* const TotalWater = Built<TGroupBox>("TotalWater");
  TEdit* const EditAfterKeg = Built<TEdit>("EditAfterKeg");
  TEdit* const EditAfterFermenter = Built<TEdit>("EditAfterFermenter");
  TGroupBox* const PostBoilLosses = Built<TGroupBox>("PostBoilLosses");
  TLabel* const Label1 = Built<TLabel>("Label1");
  TLabel* const FermenterLoss = Built<TLabel>("FermenterLoss");
  TLabel* const Label18 = Built<TLabel>("Label18");
  TLabel* const Label19 = Built<TLabel>("Label19");
  TEdit* const EditKegLoss = Built<TEdit>("EditKegLoss");
  TEdit* const EditFermenterLoss = Built<TEdit>("EditFermenterLoss");
  TGroupBox* const GroupBox1 = Built<TGroupBox>("GroupBox1");
  TEdit* const EditAfterBoiler = Built<TEdit>("EditAfterBoiler");
  TEdit* const EditAfterEvaporation = Built<TEdit>("EditAfterEvaporation");
  TEdit* const EditAfterShrinkage = Built<TEdit>("EditAfterShrinkage");
  TGroupBox* const GroupBox2 = Built<TGroupBox>("GroupBox2");
  TEdit* const EditAfterTun = Built<TEdit>("EditAfterTun");
  TEdit* const EditAfterGrainLoss = Built<TEdit>("EditAfterGrainLoss");
  // Keeps the inputs, in both unit systems, from one run to the next: IniOut1 the US texts.
  WindowSettings* const Settings = new WindowSettings(*this);
  TIniOut* const IniOut1 = Settings->UsSettings();
  TGroupBox* const MashData = Built<TGroupBox>("MashData");
  TLabel* const Label6 = Built<TLabel>("Label6");
  TLabel* const Label7 = Built<TLabel>("Label7");
  TLabel* const Label8 = Built<TLabel>("Label8");
  TLabel* const Label10 = Built<TLabel>("Label10");
  TLabel* const Label12 = Built<TLabel>("Label12");
  TLabel* const Label9 = Built<TLabel>("Label9");
  TLabel* const Label13 = Built<TLabel>("Label13");
  TLabel* const Label14 = Built<TLabel>("Label14");
  TLabel* const Label15 = Built<TLabel>("Label15");
  TLabel* const Label16 = Built<TLabel>("Label16");
  TLabel* const Label32 = Built<TLabel>("Label32");
  TLabel* const Label33 = Built<TLabel>("Label33");
  TLabel* const Label34 = Built<TLabel>("Label34");
  TMaskEdit* const MaskEditBatchSize = Built<TMaskEdit>("MaskEditBatchSize");
  TMaskEdit* const MaskEditGrainBill = Built<TMaskEdit>("MaskEditGrainBill");
  TMaskEdit* const MaskEditThickness = Built<TMaskEdit>("MaskEditThickness");
  TMaskEdit* const MaskEditEvapRate = Built<TMaskEdit>("MaskEditEvapRate");
  TMaskEdit* const MaskEditBoilTime = Built<TMaskEdit>("MaskEditBoilTime");
  TEdit* const EditIntoBoiler = Built<TEdit>("EditIntoBoiler");
  TGroupBox* const GroupBox4 = Built<TGroupBox>("GroupBox4");
  TLabel* const Label17 = Built<TLabel>("Label17");
  TLabel* const Label26 = Built<TLabel>("Label26");
  TLabel* const Label27 = Built<TLabel>("Label27");
  TLabel* const Label28 = Built<TLabel>("Label28");
  TLabel* const Label3 = Built<TLabel>("Label3");
  TLabel* const Label24 = Built<TLabel>("Label24");
  TEdit* const EditSpargeWater = Built<TEdit>("EditSpargeWater");
  TEdit* const EditMashWater = Built<TEdit>("EditMashWater");
  TEdit* const EditTotalWater = Built<TEdit>("EditTotalWater");
  TGroupBox* const GroupBox5 = Built<TGroupBox>("GroupBox5");
  TLabel* const Label29 = Built<TLabel>("Label29");
  TLabel* const Label30 = Built<TLabel>("Label30");
  TLabel* const Label31 = Built<TLabel>("Label31");
  TEdit* const EditStrikeTemp = Built<TEdit>("EditStrikeTemp");
  TMaskEdit* const MaskEditGrainTemp = Built<TMaskEdit>("MaskEditGrainTemp");
  TMaskEdit* const MaskEditInfusionTemp = Built<TMaskEdit>("MaskEditInfusionTemp");
  TGroupBox* const GroupBox3 = Built<TGroupBox>("GroupBox3");
  TLabel* const Label11 = Built<TLabel>("Label11");
  TLabel* const Label35 = Built<TLabel>("Label35");

  // The change handler of all eleven inputs: runs the water calculation over the fields.
  // Sender is ignored. Raises what the calculation raises (EConvertError, EOverflow,
  // EZeroDivide, EInvalidOp); results written before the failure stay.
  Q_INVOKABLE void MaskEditBatchSizeChange(QObject* Sender);
  // Stores the inputs' texts, good or bad, in both unit systems, in one write of the store;
  // never calculates. Failures of single bindings are dropped by the settings components; a
  // failure of the store's write is raised (EStoreWriteError); what the store has to tell is
  // kept in LastSave.
  Q_INVOKABLE void FormDestroy(QObject* Sender);
  // Loads the stored inputs (each changed text runs the calculation, its failures dropped), then
  // calculates once more with Sender; raises what that last calculation raises. What the reading
  // of the store has to tell is kept in LastLoad.
  Q_INVOKABLE void FormCreate(QObject* Sender);

  // The outcome of the last FormDestroy that stored the inputs; empty before one did.
  const StoreOutcome& LastSave() const { return lastSave_; }
  // The outcome of the last FormCreate's reading of the store; empty before one ran.
  const StoreOutcome& LastLoad() const { return lastLoad_; }

  // The unit system FormCreate shows, over the stored one (hopvale --units). Call before
  // FormCreate runs.
  void StartIn(UnitSystem units) { startUnits_ = units; }
  // The units shown, the labels, the names and the stored texts of both systems.
  WindowUnits& Units() const { return *units_; }
  // The window's context menu: the unit systems, Help (F1) and About Hopvale. A companion
  // window's entry is one AddEntry.
  WindowMenu& Menu() const { return *menu_; }
  // The US quantities the last calculation held, for the calculations built on this one.
  const HeldQuantities& Held() const { return results_view_->Held(); }
  // The windows beside this one, which follow its every calculation.
  Companions& CompanionWindows() const { return *companions_; }
  // Runs then once the window is in its place in its frame (the first activation's placing, or
  // a second after the first call where nothing activates the window); at once after that.
  // Never raises what then does not.
  void WhenPlaced(std::function<void()> then);

 protected:
  bool event(QEvent* event) override;
  // Tab and Shift+Tab go on from the focused field's own place in the depth-first order, so
  // from a result (no stop itself) to the stop after or before it.
  bool focusNextPrevChild(bool next) override;

 private:
  class Fields;
  // The built control called name, as a Control.
  template <typename Control>
  Control* Built(std::string_view name) const;
  // Sizes and places the window (window_placement.h) in the frame it has now: none before the
  // window manager has framed it.
  void Place();
  // Place, once the window manager has framed the window; then what waits for it.
  void PlaceFramed();

  std::array<TCustomEdit*, 11> inputs_{};   // in calculation order
  std::array<TCustomEdit*, 15> results_{};  // in calculation order
  std::vector<TCustomEdit*> fieldOrder_;    // every field, in depth-first tab order
  bool activated_ = false;
  bool placed_ = false;  // PlaceFramed has run
  std::vector<std::function<void()>> whenPlaced_;
  StoreOutcome lastSave_;
  StoreOutcome lastLoad_;
  std::optional<UnitSystem> startUnits_;
  WindowMenu* menu_ = nullptr;
  WindowResults* results_view_ = nullptr;
  WindowUnits* units_ = nullptr;
  Companions* companions_ = nullptr;
};

// The program's one main window, while it exists.
extern TWaterUsageForm* WaterUsageForm;

}  // namespace hopvale
