#include "ui/ext_graphics_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/data_exchange.h"
#include "ui/ui_services.h"

namespace kalvor {

CExtGraphicsDialog::CExtGraphicsDialog(SimulationState& state, UiServices& services, QWidget* parent)
    : ExchangeDialog(services, parent), state_(state) {
  setWindowTitle(tr("Erweiterte Grafik-Einstellungen"));
  // Below the specified controls and the wall lines: the field-strength underlays of the three
  // views and the exact side and top lines; OK and Cancel move down under them.
  setFixedSize(controls_.Units().Size(215, 266));

  // In keyboard order; the rows stand on screen as E(x,y), H(x,y), E(x,z), H(x,z), E(y,z),
  // H(y,z), but are reached by Tab in the order below.
  ControlBuilder& c = controls_;
  QPushButton* ok = c.DefaultButton(1, tr("OK"), 7, 244, 50, 14);
  QPushButton* cancel = c.Button(2, tr("Cancel"), 158, 244, 50, 14);
  c.GroupBox(tr("Feldlinien"), 7, 7, 201, 160);
  c.Label(tr("Feldlinienanzahl:"), 21, 21, 56, 11);
  c.Label(tr("Pfeile:"), 103, 16, 22, 10);
  c.Label(tr("alle:"), 85, 28, 16, 10);
  c.Label(tr("einer:"), 105, 28, 19, 10);
  c.Label(tr("keiner:"), 133, 28, 22, 10);

  struct Row {
    const char* label;
    int32_t y;       // of the edit; its label stands 2 below
    int32_t radioY;  // of the arrow buttons
    int32_t edit;
    int32_t firstArrow;
    int32_t secondArrow;
    int32_t thirdArrow;
  };
  const Row rows[] = {{"E(x,y):", 38, 38, 1023, 1029, 1031, 1032},   {"E(y,z):", 102, 103, 1024, 1033, 1034, 1035},
                      {"E(x,z):", 70, 70, 1025, 1036, 1037, 1038},   {"H(x,y):", 54, 54, 1026, 1039, 1040, 1041},
                      {"H(y,z):", 118, 118, 1027, 1042, 1043, 1044}, {"H(x,z):", 86, 86, 1028, 1045, 1046, 1047}};
  for (const Row& row : rows) {
    c.Label(QString::fromLatin1(row.label), 19, row.y + 2, 25, 12);
    c.Edit(row.edit, 47, row.y, 29, 12);
    c.RadioGroup({c.Radio(row.firstArrow, QString(), 85, row.radioY, 11, 13),
                  c.Radio(row.secondArrow, QString(), 111, row.radioY, 11, 13),
                  c.Radio(row.thirdArrow, QString(), 137, row.radioY, 11, 13)});
  }
  c.Label(tr("Pfeilgröße:"), 81, 135, 35, 9);
  c.Edit(1030, 119, 132, 32, 12);

  // The foreground pairs: the upper button, beside the view's E row, puts E in front.
  c.GroupBox(QString(), 169, 33, 21, 34);
  c.Label(tr("Vordergrund:"), 161, 21, 40, 9);
  c.RadioGroup({c.Radio(1048, QString(), 175, 40, 11, 8), c.Radio(1049, QString(), 175, 53, 12, 12)});
  c.GroupBox(QString(), 169, 66, 21, 34);
  c.RadioGroup({c.Radio(1050, QString(), 175, 73, 11, 8), c.Radio(1051, QString(), 175, 86, 12, 12)});
  c.GroupBox(QString(), 169, 98, 21, 34);
  c.RadioGroup({c.Radio(1052, QString(), 175, 105, 11, 8), c.Radio(1053, QString(), 175, 118, 12, 12)});
  // The current lines on the unrolled walls.
  c.Label(tr("J(Wand):"), 14, 152, 30, 12);
  c.Edit(1058, 47, 150, 29, 12);
  c.RadioGroup({c.Radio(1059, QString(), 85, 150, 11, 13), c.Radio(1060, QString(), 111, 150, 11, 13),
                c.Radio(1061, QString(), 137, 150, 11, 13)});

  // In the order of DensityQuantity.
  const QStringList underlays = {tr("keine"),
                                 tr("⟨Sz⟩ Leistungsdichte (Mittel)"),
                                 tr("|E|² (Augenblick)"),
                                 tr("|H|² (Augenblick)"),
                                 tr("w Energiedichte (Augenblick)"),
                                 tr("⟨w⟩ Energiedichte (Mittel)")};
  c.GroupBox(tr("Feldstärke-Unterlage (bei 1 W)"), 7, 168, 201, 58);
  c.Label(tr("x,y:"), 14, 182, 24, 10);
  c.ComboBox(1070, underlays, 42, 180, 158, 12);
  c.Label(tr("y,z:"), 14, 196, 24, 10);
  c.ComboBox(1071, underlays, 42, 194, 158, 12);
  c.Label(tr("x,z:"), 14, 210, 24, 10);
  c.ComboBox(1072, underlays, 42, 208, 158, 12);
  c.CheckBox(1073, tr("Längsschnitte: Feldlinien des Schnitts (&exakt)"), 7, 229, 201, 11);

  connect(ok, &QPushButton::clicked, this, &CExtGraphicsDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &CExtGraphicsDialog::reject);
}

void CExtGraphicsDialog::Exchange(DataExchange& dx) {
  DisplaySettings& d = state_.Display;
  auto edit = [this](int32_t number) { return static_cast<QLineEdit*>(Control(number)); };
  // The buttons of a radio group, in the order of their numbering.
  auto group = [this](std::initializer_list<int32_t> numbers) {
    QList<QAbstractButton*> buttons;
    for (int32_t number : numbers) buttons.append(static_cast<QAbstractButton*>(Control(number)));
    return buttons;
  };
  dx.TextInRange(edit(1023), d.LineNumberExy, limits::LineNumber);
  dx.TextInRange(edit(1025), d.LineNumberExz, limits::LineNumber);
  dx.TextInRange(edit(1024), d.LineNumberEyz, limits::LineNumber);
  dx.TextInRange(edit(1026), d.LineNumberHxy, limits::LineNumber);
  dx.TextInRange(edit(1028), d.LineNumberHxz, limits::LineNumber);
  dx.TextInRange(edit(1027), d.LineNumberHyz, limits::LineNumber);
  dx.Radio(group({1029, 1031, 1032}), d.ArrowExy);
  dx.Radio(group({1036, 1037, 1038}), d.ArrowExz);
  dx.Radio(group({1033, 1034, 1035}), d.ArrowEyz);
  dx.Radio(group({1039, 1040, 1041}), d.ArrowHxy);
  dx.Radio(group({1045, 1046, 1047}), d.ArrowHxz);
  dx.Radio(group({1042, 1043, 1044}), d.ArrowHyz);
  dx.TextInRange(edit(1030), d.ArrowSize, limits::ArrowSize);
  dx.Radio(group({1048, 1049}), d.ForegroundXY);
  dx.Radio(group({1050, 1051}), d.ForegroundXZ);
  dx.Radio(group({1052, 1053}), d.ForegroundYZ);
  dx.TextInRange(edit(1058), d.LineNumberWall, limits::LineNumber);
  dx.Radio(group({1059, 1060, 1061}), d.ArrowWall);
  dx.Choice(static_cast<QComboBox*>(Control(1070)), d.UnderlayXY);
  dx.Choice(static_cast<QComboBox*>(Control(1071)), d.UnderlayYZ);
  dx.Choice(static_cast<QComboBox*>(Control(1072)), d.UnderlayXZ);
  dx.Check(static_cast<QAbstractButton*>(Control(1073)), d.ExactLines);
}

}  // namespace kalvor
