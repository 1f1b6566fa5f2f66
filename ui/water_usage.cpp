#include "ui/water_usage.h"

#include <QEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <string>

#include "calc/recalculate.h"
#include "calc/water_fields.h"
#include "settings/iniout.h"
#include "settings/water_usage_bindings.h"
#include "ui/layout_builder.h"
#include "ui/layout_tables.h"
#include "ui/window_fonts.h"

namespace hopvale {

TWaterUsageForm* WaterUsageForm = nullptr;

// The calculation's view of the window: inputs read and results written by field.
class TWaterUsageForm::Fields final : public InputSource, public ResultSink {
 public:
  explicit Fields(TWaterUsageForm& form) : form_(form) {}

  std::string_view InputText(InputField field) override {
    text_ = form_.inputs_[Index(field)]->Text().toStdString();
    return text_;
  }

  void ReplaceResult(ResultField field, std::string_view text) override {
    form_.results_[Index(field)]->SetText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }

 private:
  TWaterUsageForm& form_;
  std::string text_;  // the input last read, until the next is asked for
};

namespace {

template <typename Control>
void Bind(const std::vector<BuiltControl>& built, Control*& member, std::string_view name) {
  for (const BuiltControl& control : built) {
    if (control.name == name) {
      member = qobject_cast<Control*>(control.widget);
      Q_ASSERT(member);
      return;
    }
  }
  Q_ASSERT_X(false, "Bind", "a member without a control");
}

}  // namespace

TWaterUsageForm::TWaterUsageForm(QWidget* parent) : TForm(parent) {
  setObjectName(QStringLiteral("WaterUsageForm"));
  setWindowTitle(QString::fromLatin1(kWindowCaption.data(), kWindowCaption.size()));
  setFont(WindowFont());

  auto* scroller = new QScrollArea(this);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setFocusPolicy(Qt::NoFocus);
  auto* client = new QWidget;
  client->setFixedSize(ClientExtent());
  const std::vector<BuiltControl> built = BuildWindowControls(client);
  scroller->setWidget(client);
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->addWidget(scroller);

#define HOPVALE_BIND(member) Bind(built, member, #member)
  HOPVALE_BIND(Panel1);
  HOPVALE_BIND(HotSideLosses);
  HOPVALE_BIND(Label5);
  HOPVALE_BIND(Evaporation);
  HOPVALE_BIND(Shrinkage);
  HOPVALE_BIND(Label20);
  HOPVALE_BIND(Label21);
  HOPVALE_BIND(Label22);
  HOPVALE_BIND(EditBoilerLoss);
  HOPVALE_BIND(EditEvaporation);
  HOPVALE_BIND(EditShrinkage);
  HOPVALE_BIND(MashLosses);
  HOPVALE_BIND(Label2);
  HOPVALE_BIND(Label4);
  HOPVALE_BIND(Label23);
  HOPVALE_BIND(Label25);
  HOPVALE_BIND(EditTunLoss);
  HOPVALE_BIND(EditGrainLoss);
  HOPVALE_BIND(TotalWater);
  HOPVALE_BIND(EditAfterKeg);
  HOPVALE_BIND(EditAfterFermenter);
  HOPVALE_BIND(PostBoilLosses);
  HOPVALE_BIND(Label1);
  HOPVALE_BIND(FermenterLoss);
  HOPVALE_BIND(Label18);
  HOPVALE_BIND(Label19);
  HOPVALE_BIND(EditKegLoss);
  HOPVALE_BIND(EditFermenterLoss);
  HOPVALE_BIND(GroupBox1);
  HOPVALE_BIND(EditAfterBoiler);
  HOPVALE_BIND(EditAfterEvaporation);
  HOPVALE_BIND(EditAfterShrinkage);
  HOPVALE_BIND(GroupBox2);
  HOPVALE_BIND(EditAfterTun);
  HOPVALE_BIND(EditAfterGrainLoss);
  IniOut1 = CreateWaterUsageSettings(this);
  HOPVALE_BIND(MashData);
  HOPVALE_BIND(Label6);
  HOPVALE_BIND(Label7);
  HOPVALE_BIND(Label8);
  HOPVALE_BIND(Label10);
  HOPVALE_BIND(Label12);
  HOPVALE_BIND(Label9);
  HOPVALE_BIND(Label13);
  HOPVALE_BIND(Label14);
  HOPVALE_BIND(Label15);
  HOPVALE_BIND(Label16);
  HOPVALE_BIND(Label32);
  HOPVALE_BIND(Label33);
  HOPVALE_BIND(Label34);
  HOPVALE_BIND(MaskEditBatchSize);
  HOPVALE_BIND(MaskEditGrainBill);
  HOPVALE_BIND(MaskEditThickness);
  HOPVALE_BIND(MaskEditEvapRate);
  HOPVALE_BIND(MaskEditBoilTime);
  HOPVALE_BIND(EditIntoBoiler);
  HOPVALE_BIND(GroupBox4);
  HOPVALE_BIND(Label17);
  HOPVALE_BIND(Label26);
  HOPVALE_BIND(Label27);
  HOPVALE_BIND(Label28);
  HOPVALE_BIND(Label3);
  HOPVALE_BIND(Label24);
  HOPVALE_BIND(EditSpargeWater);
  HOPVALE_BIND(EditMashWater);
  HOPVALE_BIND(EditTotalWater);
  HOPVALE_BIND(GroupBox5);
  HOPVALE_BIND(Label29);
  HOPVALE_BIND(Label30);
  HOPVALE_BIND(Label31);
  HOPVALE_BIND(EditStrikeTemp);
  HOPVALE_BIND(MaskEditGrainTemp);
  HOPVALE_BIND(MaskEditInfusionTemp);
  HOPVALE_BIND(GroupBox3);
  HOPVALE_BIND(Label11);
  HOPVALE_BIND(Label35);
#undef HOPVALE_BIND

  for (std::size_t i = 0; i < kInputFields.size(); ++i) {
    Bind(built, inputs_[i], kInputFields[i].controlName);
  }
  for (std::size_t i = 0; i < kResultFields.size(); ++i) {
    Bind(built, results_[i], kResultFields[i].controlName);
  }

  const std::vector<std::string_view> stops = TabStopOrder();
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    QWidget::setTabOrder(inputs_[*InputFieldIndex(stops[i])],
                         inputs_[*InputFieldIndex(stops[i + 1])]);
  }

  // Bound only now, after every input holds its initial text, so that building fires nothing.
  for (TCustomEdit* input : inputs_) {
    input->SetOnChange([this](QObject* Sender) { MaskEditBatchSizeChange(Sender); });
  }

  move(kWindowLeft, kWindowTop);
  resize(kWindowWidth, kWindowHeight);
  WaterUsageForm = this;
}

TWaterUsageForm::~TWaterUsageForm() {
  if (WaterUsageForm == this) WaterUsageForm = nullptr;
}

void TWaterUsageForm::MaskEditBatchSizeChange(QObject* /*Sender*/) {
  Fields fields(*this);
  Recalculate(fields, fields);
}

void TWaterUsageForm::FormDestroy(QObject* /*Sender*/) {
  IniOut1->Save();
}

void TWaterUsageForm::FormCreate(QObject* Sender) {
  IniOut1->Load();
  MaskEditBatchSizeChange(Sender);
}

bool TWaterUsageForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && !activated_) {
    activated_ = true;
    EditBoilerLoss->setFocus(Qt::ActiveWindowFocusReason);
    EditBoilerLoss->selectAll();
    // The frame's size is known only once a window manager has framed the window.
    QTimer::singleShot(0, this, &TWaterUsageForm::AdjustOuterSize);
  }
  return TForm::event(event);
}

void TWaterUsageForm::AdjustOuterSize() {
  const QSize frame = frameGeometry().size() - geometry().size();
  if (frame.isNull()) return;
  resize(QSize(kWindowWidth, kWindowHeight) - frame);
}

}  // namespace hopvale
