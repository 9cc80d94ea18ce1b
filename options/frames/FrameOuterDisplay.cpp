/*
 * Builds the settings panel of one outer display and carries its values between the live display
 * object and the configuration. LoadFromDisplay turns the display's fields into a table of option
 * rows and fills the controls from it; SaveSettings hands the same table to the save engine, so a
 * load must come first. Which controls are usable depends on the active tick, the IP tick and the
 * protocol. ChBoxDisplayClick applies the first and then calls the handlers of the other two,
 * which narrow its result.
 */
#include "options/frames/FrameOuterDisplay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/vykConfig.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "devices/vykDeviceLink.h"
#include "devices/vykDisplayOuter.h"
#include "options/frames/FrameHelpers.h"

using frames::Check;
using frames::Combo;
using frames::Label;

namespace {

// The position is the protocol number: it is stored as DeviceType and compared with the
// TDisplay_Outer constants in cmbDisplayProtocolChange. A new protocol therefore goes at the end,
// or stored numbers would change their meaning.
const QStringList kProtocols{QStringLiteral("Ostra"),  QStringLiteral("LedIT"),      QStringLiteral("ADRIS"),
                             QStringLiteral("Graphic LED"), QStringLiteral("Schenck"), QStringLiteral("RGB Serial"),
                             QStringLiteral("Soehnle")};

} // namespace

// The serial speeds by the display's speed code; code 0 is the display's own
// default speed, and says which.
QStringList TFrameOptionDisplay::BaudItems()
{
    // Item n stands for speed code n, 0 to 15, so the box's index can be stored as BautRateIndex
    // and passed to TestOutput without conversion.
    QStringList items{QStringLiteral("%1 (domyślna)").arg(TDisplay_Outer::DefaultBaudRate)};
    for (int code = 1; code <= 15; ++code)
        items << QString::number(BaudRateFromCode(code, 0));
    return items;
}


TFrameOptionDisplay::TFrameOptionDisplay(QWidget *Parent) : QWidget(Parent)
{
    // The rows built in LoadFromDisplay refer to the controls by their object names; renaming a
    // control here needs the same change there.
    setObjectName(QStringLiteral("FrameOptionDisplay"));
    auto *g = new QGridLayout(this);
    ChBoxDisplay = Check(this, QStringLiteral("ChBoxDisplay"), QStringLiteral("Aktywny"));
    g->addWidget(ChBoxDisplay, 0, 0, 1, 2);
    lblDisplayProtocol = Label(this, QStringLiteral("lblDisplayProtocol"), QStringLiteral("Protokół"));
    cmbDisplayProtocol = Combo(this, QStringLiteral("cmbDisplayProtocol"), kProtocols);
    g->addWidget(lblDisplayProtocol, 1, 0);
    g->addWidget(cmbDisplayProtocol, 1, 1);
    lblScaleNbr = Label(this, QStringLiteral("lblDisplayScaleNbr"), QStringLiteral("Nr wagi"));
    cmbScaleNbr = Combo(this, QStringLiteral("cmbScaleNbr"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                              QStringLiteral("4"), QStringLiteral("5")});
    g->addWidget(lblScaleNbr, 1, 2);
    g->addWidget(cmbScaleNbr, 1, 3);

    lblDisplayPort = Label(this, QStringLiteral("lblDisplayPort"), QStringLiteral("Port COM"));
    CmbBoxDisplayPort = frames::PortCombo(this, QStringLiteral("CmbBoxDisplayPort"));
    g->addWidget(lblDisplayPort, 2, 0);
    g->addWidget(CmbBoxDisplayPort, 2, 1);
    lblDisplayBautrate = Label(this, QStringLiteral("lblDisplayBautrate"), QStringLiteral("Prędkość transmisji"));
    cmbDisplayBautrate = Combo(this, QStringLiteral("cmbDisplayBautrate"), BaudItems());
    g->addWidget(lblDisplayBautrate, 3, 0);
    g->addWidget(cmbDisplayBautrate, 3, 1);
    // These line settings are shown as text and cannot be edited. They are gathered in
    // SerialLabels so that ChBoxDisplayClick can grey them with the rest.
    const std::pair<const char *, const char *> fixed[] = {{"Liczba bitów danych", "8"},
                                                           {"Parzystość", "brak"},
                                                           {"Liczba bitów stopu", "1"},
                                                           {"Sterowanie przepływem", "brak"}};
    int row = 4;
    for (const auto &[caption, value] : fixed) {
        auto *c = Label(this, QString(), QString::fromUtf8(caption));
        auto *v = Label(this, QString(), QString::fromUtf8(value));
        SerialLabels << c << v;
        g->addWidget(c, row, 0);
        g->addWidget(v, row++, 1);
    }

    chbRemoteTCPIP = Check(this, QStringLiteral("chbRemoteTCPIP"), QStringLiteral("IP"));
    edtRemoteIP = new QLineEdit(this);
    edtRemoteIP->setObjectName(QStringLiteral("edtRemoteIP"));
    edtRemoteIP->setMaxLength(25);
    lblRemotePort = Label(this, QStringLiteral("lblRemotePort"), QStringLiteral("Port"));
    edtRemotePort = new QLineEdit(this);
    edtRemotePort->setObjectName(QStringLiteral("edtRemotePort"));
    edtRemotePort->setMaxLength(25);
    // Admits digits only; the pattern also matches an empty field, so the port can be cleared.
    edtRemotePort->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtRemotePort));
    g->addWidget(chbRemoteTCPIP, row, 0);
    g->addWidget(edtRemoteIP, row, 1);
    g->addWidget(lblRemotePort, row, 2);
    // Controls on one line share the same row value, and the last call of the line steps it.
    // Another control for this line has to be added before that call.
    g->addWidget(edtRemotePort, row++, 3);

    chbDisplayLigths = Check(this, QStringLiteral("chbDisplayLigths"), QStringLiteral("Sterowanie światłami"));
    chbNewProtocol = Check(this, QStringLiteral("chbNewProtocol"), QStringLiteral("Protokół rozszerzony (status wagi)"));
    btnDisplaySettings = new QPushButton(QStringLiteral("Ustawienia domyślne"), this);
    btnDisplaySettings->setObjectName(QStringLiteral("btnDisplaySettings"));
    g->addWidget(chbDisplayLigths, row, 0, 1, 2);
    g->addWidget(btnDisplaySettings, row++, 2, 1, 2);
    g->addWidget(chbNewProtocol, row++, 0, 1, 4);
    chbDisplayIsManualControl = Check(this, QStringLiteral("chbDisplayIsManualControl"),
                                      QStringLiteral("Możliwość ręcznego sterowania napisami"));
    chbIsOkAfterWgt = Check(this, QStringLiteral("chbIsOkAfterWgt"), QStringLiteral("\"OK\" po ważeniu"));
    // Ticked until LoadFromDisplay puts the display's own value in.
    chbIsOkAfterWgt->setChecked(true);
    chbIsCarNrAfterWgt =
        Check(this, QStringLiteral("chbIsCarNrAfterWgt"), QStringLiteral("\"Nr rejestracyjny\" po ważeniu"));
    g->addWidget(chbDisplayIsManualControl, row++, 0, 1, 4);
    g->addWidget(chbIsOkAfterWgt, row++, 0, 1, 4);
    g->addWidget(chbIsCarNrAfterWgt, row++, 0, 1, 4);
    chbAdvertText = Check(this, QStringLiteral("chbAdvertText"), QStringLiteral("Tekst domyślny"));
    edtAdvertText = new QLineEdit(this);
    edtAdvertText->setObjectName(QStringLiteral("edtAdvertText"));
    // The edit cuts a longer stored text when it is filled, so what it shows can differ from what
    // is stored; KeepUnshownValues deals with such differences after the load.
    edtAdvertText->setMaxLength(22);
    g->addWidget(chbAdvertText, row, 0);
    g->addWidget(edtAdvertText, row++, 1, 1, 3);

    gbGraphic = new QGroupBox(QStringLiteral(" Dodatkowe ustawienia "), this);
    gbGraphic->setObjectName(QStringLiteral("gbGraphic"));
    auto *gg = new QGridLayout(gbGraphic);
    edtDisplayWidth = frames::Spin(gbGraphic, QStringLiteral("edtDisplayWidth"), 10, 500, 160);
    edtDisplayHeight = frames::Spin(gbGraphic, QStringLiteral("edtDisplayHeight"), 10, 500, 112);
    edtDisplayPath = new QLineEdit(gbGraphic);
    edtDisplayPath->setObjectName(QStringLiteral("edtDisplayPath"));
    edtDisplayPath->setText(QStringLiteral("C:\\LedDisplay\\LedDisplay.bmp"));
    btnDisplayPath = new QPushButton(QStringLiteral("..."), gbGraphic);
    btnDisplayPath->setObjectName(QStringLiteral("btnDisplayPath"));
    gg->addWidget(Label(gbGraphic, QString(), QStringLiteral("Szerokość")), 0, 0);
    gg->addWidget(edtDisplayWidth, 0, 1);
    gg->addWidget(Label(gbGraphic, QString(), QStringLiteral("Wysokość")), 0, 2);
    gg->addWidget(edtDisplayHeight, 0, 3);
    gg->addWidget(Label(gbGraphic, QString(), QStringLiteral("Plik")), 1, 0);
    gg->addWidget(edtDisplayPath, 1, 1, 1, 3);
    gg->addWidget(btnDisplayPath, 1, 4);
    g->addWidget(gbGraphic, row++, 0, 1, 4);
    g->setRowStretch(row, 1);
    g->setColumnStretch(4, 1);

    // Connected after all the controls exist, because the handlers reach across the whole panel.
    connect(ChBoxDisplay, &QCheckBox::toggled, this, &TFrameOptionDisplay::ChBoxDisplayClick);
    connect(chbRemoteTCPIP, &QCheckBox::toggled, this, &TFrameOptionDisplay::chbRemoteTCPIPClick);
    connect(cmbDisplayProtocol, &QComboBox::currentIndexChanged, this, &TFrameOptionDisplay::cmbDisplayProtocolChange);
    connect(btnDisplaySettings, &QPushButton::clicked, this, &TFrameOptionDisplay::btnDisplaySettingsClick);
    connect(btnDisplayPath, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Wskaż plik"), edtDisplayPath->text());
        // A cancelled dialog returns an empty string, and the path already entered stays.
        if (!f.isEmpty())
            edtDisplayPath->setText(f);
    });
    // Called directly because a box that was never toggled sends no signal, and the panel has to
    // start with the rules applied.
    ChBoxDisplayClick();
}

QString TFrameOptionDisplay::SectionName() const
{
    // The section follows the display's Index, so Index 2 gives "Display_2"; without a display the
    // name is empty.
    return m_display ? QStringLiteral("Display_%1").arg(m_display->Index) : QString();
}

// With a null display the frame forgets the former one and leaves the controls and the table as
// they were; SaveSettings then writes nothing.
void TFrameOptionDisplay::LoadFromDisplay(TDisplay_Outer *Display)
{
    m_display = Display;
    if (!m_display)
        return;
    // The ports are listed afresh on each load and ahead of the values, so the display's own port
    // is put in last.
    frames::FillPorts(CmbBoxDisplayPort);
    const TDisplay_Outer &d = *m_display;
    const QString s = SectionName();
    using T = TOptionType;
    using R = TOptionRule;
    m_table.clear();
    // Makes the row that ties a control to its key. The row's getter owns a copy of the value, so
    // it goes on giving what was loaded even if the live display changes while the window is open.
    auto add = [&](const char *control, const char *key, T type, R rule, QVariant held) {
        m_table.push_back(TOptionRow{QString::fromLatin1(control), s, QString::fromLatin1(key), type, rule,
                                     [held] { return held; }, nullptr, nullptr});
    };
    add("ChBoxDisplay", "Active", T::Bool, R::Changed, d.Active);
    add("CmbBoxDisplayPort", "Com", T::ComboText, R::Changed, d.Com);
    add("cmbDisplayBautrate", "BautRateIndex", T::Index, R::Changed, d.BautRateIndex);
    add("chbDisplayLigths", "TrafficLightDB", T::Bool, R::Changed, d.TrafficLightDB);
    add("cmbScaleNbr", "ScaleIdx", T::Index, R::Changed, d.ScaleIdx);
    add("chbNewProtocol", "ProtocolType", T::Bool, R::Changed, d.ProtocolType);
    add("chbDisplayIsManualControl", "IsManualDisplayControl", T::Bool, R::Changed, d.IsManualDisplayControl);
    add("chbIsOkAfterWgt", "IsOkAfterWgt", T::Bool, R::Changed, d.IsOkAfterWgt);
    add("chbIsCarNrAfterWgt", "IsCarNrAfterWgt", T::Bool, R::Changed, d.IsCarNrAfterWgt);
    add("chbAdvertText", "IsAdvertActive", T::Bool, R::Changed, d.IsAdvertActive);
    add("edtAdvertText", "AdvertText", T::String, R::ChangedTrimmed, d.AdvertText);
    add("chbRemoteTCPIP", "Ethernet", T::Bool, R::Changed, d.Ethernet);
    add("edtRemoteIP", "EthernetIP", T::String, R::Changed, d.EthernetIP);
    add("edtRemotePort", "EthernetPort", T::String, R::Changed, d.EthernetPort);
    add("edtDisplayWidth", "GraphicWidth", T::Integer, R::Changed, d.GraphicWidth);
    add("edtDisplayHeight", "GraphicHeight", T::Integer, R::Changed, d.GraphicHeight);
    add("edtDisplayPath", "GraphicFilePath", T::String, R::Changed, d.GraphicFilePath);
    // DeviceType has two rows. This one only fills the protocol box; the next has no control and
    // is written on every save, with the box's index read at that moment. A box without a
    // selection (-1) is stored as 0.
    add("cmbDisplayProtocol", "DeviceType", T::Index, R::FillOnly, d.DeviceType);
    m_table.push_back(TOptionRow{QString(), s, QStringLiteral("DeviceType"), T::Integer, R::Always, nullptr,
                                 [this] { return QVariant(std::max(0, cmbDisplayProtocol->currentIndex())); }, nullptr});
    FillOptionControls(this, m_table);
    // Comes after the fill, which would put the port back, and before KeepUnshownValues, which
    // thus meets the empty box as the state after loading.
    if (!d.Active)
        CmbBoxDisplayPort->setEditText(QString()); // an inactive display shows no port
    m_keptKeys.clear();
    // Has to follow the fill, since it needs the controls as they stand after loading. The table
    // it returns replaces the first one and is what the save uses.
    m_table = frames::KeepUnshownValues(this, m_table, &m_keptKeys);
    // Needed even though the tick has a handler: when the new display is as active as the one
    // before, the tick does not change and sends no signal.
    ChBoxDisplayClick();
}

void TFrameOptionDisplay::SaveSettings(TConfig &Config)
{
    // Without a display the table may still hold the rows of an earlier one, which must not be
    // written.
    if (!m_display)
        return;
    SaveOptionControls(this, m_table, Config);
}

// With the display on, the broad list is enabled first and the two handlers then switch off what
// the connection and protocol do not use; in the opposite order the list would enable those
// controls again.
void TFrameOptionDisplay::ChBoxDisplayClick()
{
    const bool on = ChBoxDisplay->isChecked();
    EnableControls({lblDisplayProtocol, cmbDisplayProtocol, chbDisplayLigths, lblDisplayPort, CmbBoxDisplayPort,
                    lblDisplayBautrate, cmbDisplayBautrate, btnDisplaySettings, lblScaleNbr, cmbScaleNbr, chbRemoteTCPIP,
                    edtRemoteIP, edtRemotePort, chbAdvertText, edtAdvertText},
                   on);
    for (QLabel *l : SerialLabels)
        EnableControls({l}, on);
    if (on) {
        chbRemoteTCPIPClick();
        cmbDisplayProtocolChange();
        return;
    }
    // These controls are not in the list above, so the off state has to disable them here. The
    // graphic group is hidden as a whole.
    EnableControls({chbNewProtocol, lblRemotePort, chbDisplayIsManualControl, chbIsOkAfterWgt, chbIsCarNrAfterWgt}, false);
    gbGraphic->hide();
}

// The network fields and the COM port exclude each other: with IP ticked the address and port are
// enabled and the COM box is not. The speed box is left alone. The active tick is checked too, so
// a change made while the display is off enables nothing.
void TFrameOptionDisplay::chbRemoteTCPIPClick()
{
    const bool ip = chbRemoteTCPIP->isChecked();
    const bool on = ChBoxDisplay->isChecked();
    EnableControls({edtRemoteIP, lblRemotePort, edtRemotePort}, on && ip);
    EnableControls({lblDisplayPort, CmbBoxDisplayPort}, on && !ip);
}

// Each protocol opens its own extras: LedIT the lights, the default settings button and the
// extended status, Adris and RgbSerial the caption options, GraphicLed the size and file group.
// Any other choice, or none (-1), leaves them all off.
void TFrameOptionDisplay::cmbDisplayProtocolChange()
{
    const int p = cmbDisplayProtocol->currentIndex();
    const bool on = ChBoxDisplay->isChecked();
    EnableControls({chbDisplayLigths, btnDisplaySettings, chbNewProtocol}, on && p == TDisplay_Outer::LedIT);
    EnableControls({chbDisplayIsManualControl, chbIsOkAfterWgt, chbIsCarNrAfterWgt},
                   on && (p == TDisplay_Outer::Adris || p == TDisplay_Outer::RgbSerial));
    gbGraphic->setVisible(on && p == TDisplay_Outer::GraphicLed);
}

void TFrameOptionDisplay::btnDisplaySettingsClick()
{
    if (m_display)
        m_display->TestOutput(CmbBoxDisplayPort->currentText(), cmbDisplayBautrate->currentIndex());
}
