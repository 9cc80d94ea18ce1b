// The card-reader page of the settings window: four weighing readers switched
// on in order, each on a serial port or TCP, and the reader model they share.
#include "options/frmOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSerialPortInfo>

#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "devices/vykCardRead.h"
#include "options/OptionsPageBuilder.h"
#include "shell/vykWeightClasses.h"

namespace {

// Shorthand for a search by name through all descendants of an object. It returns null if no child
// has both the name and the type, and many callers below use the result directly, so they need the
// page to be built first.
template <typename T> T *Find(const QObject *o, const QString &name) { return o->findChild<T *>(name); }

// The description of a reader model: (caption, value) pairs for the labels 1..5;
// red marks the settings the reader's own switches must match.
struct TKindText
{
    // Each row is a caption and a value. Rows left out of an initialiser are filled with null
    // pointers, and CmbCardKindChange takes a null caption to mean that the row is hidden.
    const char *Rows[5][2];
    // Affects only the third and fourth rows; the others keep their plain style whatever the flag
    // says.
    bool Red;
    // Shows or hides the fixed line LblCard6 beneath the five rows.
    bool Label6;
};

// Indexed by the position in the model box, not by the reader code: code 1 is entry 0 and code 13
// is entry 12. A new model needs its entry at the matching place, or the later models would show
// each other's descriptions.
const TKindText kKindTexts[] = {
    {{{"Format ramki", "ASCII"},
      {"Identyfikatory", "Transpondery Unique"},
      {"System odczytu", "125 kHz, ASK, Manchester"},
      {"Format transmisji", "9600 bit/s,  8 N 1"},
      {"Format danych", "Szesnastkowy"}},
     false, true},
    {{{"Identyfikatory", "Transpondery Unique"}, {"Format transmisji", "2400 bit/s, 8 N 1"}, {"SW1", "OFF"}, {"SW2", "OFF"}, {}},
     true, false},
    {{{"Format transmisji", "1200 bit/s, 8 N 1"}}, true, false},
    {{{"Format transmisji", "9600 bit/s, 8 N 1"}}, true, true},
    {{{"Format transmisji", "9600 bit/s, 8 N 1"}}, true, true},
    {{{"Format transmisji", "57600 bit/s, 8 N 1"}}, true, false},
    {{{"Format transmisji", "9600 bit/s, 8 N 1"}}, true, true},
    {{{"Format transmisji", "9600 bit/s, 8 N 1"}}, true, true},
    {{{"Format transmisji", "9600 bit/s, 8 N 1"}}, true, false},
    {{{"Format transmisji", "38400 bit/s, 8 Even 1"}}, true, false},
    {{{"Format transmisji", "9600 bit/s, 8 None 1"}}, true, false},
    {{{"Format transmisji", "9600 bit/s, 8 None 1"}}, true, false},
    {{{"Format ramki", "ASCII"}, {"Format transmisji", "9600 bit/s, 8 N 1"}}, true, true},
};

} // namespace

QStringList TFormOptions::SerialPortNames()
{
    QStringList names;
    // Uses the full device path, such as /dev/ttyUSB0, instead of the short port name. With no
    // serial port present the list is empty.
    for (const QSerialPortInfo &p : QSerialPortInfo::availablePorts())
        names << p.systemLocation();
    return names;
}

// Lets two spellings of a port be compared: a link under /dev/serial/by-id and the /dev/ttyUSB0 it
// leads to give the same result.
QString TFormOptions::ResolvedPortName(const QString &Name)
{
    // A by-id link and the tty it points at are one port.
    const QString canonical = QFileInfo(Name).canonicalFilePath();
    // The canonical path is empty if the file does not exist, as with an unplugged adapter. The
    // name is then returned as given and not lost.
    return canonical.isEmpty() ? Name : canonical;
}

// Lays out one block per reader and below them the model group they share, and adds a save row for
// each setting. The enabled states are not set here; PageCardsFilled does that through the same
// handlers that are connected to the signals.
QWidget *TFormOptions::BuildPageCards()
{
    auto *page = new QWidget(this);
    auto *grid = new QGridLayout(page);
    using R = TOptionRule;
    using T = TOptionType;
    const QStringList ports = SerialPortNames();
    for (int n = 1; n <= TWeightOpt::WeighingReaderCount; ++n) {
        // Readers are numbered from 1 in captions, object names and sections, but from 0 in
        // WeighingReaders and in CardReaderClick, hence the n - 1 in several places.
        const QString section = QStringLiteral("Card%1").arg(n);
        TOptionsPageBuilder b(m_saveTable, m_options);
        // Fetches the reader on each call and may return null, so the getters below test the
        // result before reading a field.
        auto reader = [n](TWeightOpt &w) -> TCardRead * { return w.WeighingReaders[size_t(n - 1)].get(); };
        auto *box = new QCheckBox(QStringLiteral("Czytnik nr %1").arg(n), page);
        box->setObjectName(QStringLiteral("ChBoxCard%1").arg(n));
        box->setProperty("Tag", n - 1);
        auto *eth = new QCheckBox(QStringLiteral("TCP IP"), page);
        eth->setObjectName(QStringLiteral("chbCardEth%1").arg(n));
        auto *port = new QComboBox(page);
        port->setObjectName(QStringLiteral("CmbBoxPortCard%1").arg(n));
        // Editable, so a stored port that is not plugged in now keeps its name.
        port->setEditable(true);
        port->addItems(ports);
        auto *ip = new QLineEdit(page);
        ip->setObjectName(QStringLiteral("edtCardIP%1").arg(n));
        ip->setMaxLength(50);
        auto *ipPort = new QLineEdit(page);
        ipPort->setObjectName(QStringLiteral("edtCardPort%1").arg(n));
        ipPort->setMaxLength(5);
        // Five digits at most, because of the maximum length set above. The validator checks the
        // characters and not whether the number is a valid port.
        ipPort->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ipPort));
        auto *portLabel = new QLabel(QStringLiteral("Port"), page);
        auto *ipPortLabel = new QLabel(QStringLiteral("Port"), page);
        ipPortLabel->setObjectName(QStringLiteral("LblCardPort%1").arg(n));
        // Each reader takes two grid rows, with the serial settings in the first and the TCP
        // settings in the second. Reader 3 uses rows 4 and 5, and reader 4 ends at row 7; the
        // fixed rows 8 to 10 further down depend on that.
        const int row = (n - 1) * 2;
        grid->addWidget(box, row, 0);
        grid->addWidget(portLabel, row, 1);
        grid->addWidget(port, row, 2);
        grid->addWidget(eth, row, 3);
        auto *ipLabel = new QLabel(QStringLiteral("Adres IP"), page);
        ipLabel->setObjectName(QStringLiteral("LblCardIP%1").arg(n));
        ipLabel->setBuddy(ip);
        grid->addWidget(ipLabel, row + 1, 1);
        grid->addWidget(ip, row + 1, 2);
        grid->addWidget(ipPortLabel, row + 1, 3);
        grid->addWidget(ipPort, row + 1, 4);
        // Wraps a getter for the save table. The options pointer is copied into a local so that
        // the stored function does not depend on the form, and a null pointer gives an invalid
        // QVariant instead of a call to the getter.
        auto held = [this](auto get) -> std::function<QVariant()> {
            TWeightOpt *o = m_options;
            return [o, get]() -> QVariant { return o ? QVariant(get(*o)) : QVariant(); };
        };
        m_saveTable.push_back({box->objectName(), section, QStringLiteral("Active"), T::Bool, R::Changed,
                               held([reader](TWeightOpt &w) { return reader(w) && reader(w)->Active; })});
        // Saved as text and not as an index, since the box is editable and the list of ports
        // differs with what is plugged in.
        m_saveTable.push_back({port->objectName(), section, QStringLiteral("Com"), T::ComboText, R::Changed,
                               held([reader](TWeightOpt &w) { return reader(w) ? reader(w)->ComPort : QString(); })});
        m_saveTable.push_back({eth->objectName(), section, QStringLiteral("Ethernet"), T::Bool, R::Changed,
                               held([reader](TWeightOpt &w) { return reader(w) && reader(w)->IsTcp; })});
        // The address and the port number use the trimming rule, unlike the other rows of the
        // reader.
        m_saveTable.push_back({ip->objectName(), section, QStringLiteral("EthernetIP"), T::String, R::ChangedTrimmed,
                               held([reader](TWeightOpt &w) { return reader(w) ? reader(w)->Host : QString(); })});
        m_saveTable.push_back({ipPort->objectName(), section, QStringLiteral("EthernetPort"), T::String, R::ChangedTrimmed,
                               held([reader](TWeightOpt &w) { return reader(w) ? reader(w)->Port : QString(); })});
        // Mind the two conventions: CardReaderClick takes an index from 0, chbCardEthClick a
        // reader number from 1. The number is captured by value, so each connection keeps its own.
        connect(box, &QCheckBox::toggled, this, [this, n] { CardReaderClick(n - 1); });
        connect(eth, &QCheckBox::toggled, this, [this, n] { chbCardEthClick(n); });
        // Only reader 1 has these two options. They are placed in column 5, beside its two rows,
        // and saved in its section.
        if (n == 1) {
            auto *mifare = new QCheckBox(QStringLiteral("Mifare ACS"), page);
            mifare->setObjectName(QStringLiteral("chbCard1MifareASC"));
            auto *automat = new QCheckBox(QStringLiteral("Zezwól na automatyczne ważenie na oknie ważenia"), page);
            automat->setObjectName(QStringLiteral("chbCard1Automat"));
            grid->addWidget(mifare, row, 5);
            grid->addWidget(automat, row + 1, 5);
            m_saveTable.push_back({mifare->objectName(), section, QStringLiteral("IsMifareASC"), T::Bool, R::Changed,
                                   held([reader](TWeightOpt &w) { return reader(w) && reader(w)->PcscMode; })});
            // This value is read from the options object itself and not from the reader, so no
            // test for a missing reader is needed.
            m_saveTable.push_back({automat->objectName(), section, QStringLiteral("AutoWeight"), T::Bool, R::Changed,
                                   held([](TWeightOpt &w) { return w.Card1AutoWeight; })});
        }
    }
    // Both captions matter only with unattended weighing; PageCardsFilled shows or hides them.
    auto *operatorLabel = new QLabel(QStringLiteral("Czytnik operatora wagi"), page);
    operatorLabel->setObjectName(QStringLiteral("LblIndicatorOperator"));
    auto *autoLabel = new QLabel(QStringLiteral("Automat ważenia"), page);
    autoLabel->setObjectName(QStringLiteral("LblAutoWgt"));
    grid->addWidget(operatorLabel, 8, 0, 1, 2);
    grid->addWidget(autoLabel, 8, 2, 1, 2);

    // The reader model, shared by the four readers.
    auto *kinds = new QGroupBox(QStringLiteral(" Rodzaj czytnika "), page);
    kinds->setObjectName(QStringLiteral("GBoxCards"));
    auto *kl = new QGridLayout(kinds);
    auto *kind = new QComboBox(kinds);
    kind->setObjectName(QStringLiteral("CmbCardKind"));
    // The box is filled in code order, so that its index is the code minus one, matching
    // kKindTexts. A code without a description row is skipped, which would move all later models
    // up by one against that table.
    for (int code = 1; code <= 13; ++code)
        if (const TCardReaderKindRow *k = CardReaderKind(code))
            kind->addItem(QString::fromLatin1(k->Name));
    kl->addWidget(kind, 0, 0, 1, 2);
    // Created empty: CmbCardKindChange writes the texts for the selected model. The numbers start
    // at 1, which lets the same counter serve as the grid row below the model box.
    for (int i = 1; i <= 5; ++i) {
        auto *caption = new QLabel(kinds);
        caption->setObjectName(QStringLiteral("LblCard%1").arg(i));
        auto *value = new QLabel(kinds);
        value->setObjectName(QStringLiteral("LblCardValue%1").arg(i));
        kl->addWidget(caption, i, 0);
        kl->addWidget(value, i, 1);
    }
    auto *label6 = new QLabel(QStringLiteral("Dane czytnika ustawione fabrycznie"), kinds);
    label6->setObjectName(QStringLiteral("LblCard6"));
    kl->addWidget(label6, 6, 0, 1, 2);
    auto *baud = new QCheckBox(QStringLiteral("Zmień prędkość transmisji"), kinds);
    baud->setObjectName(QStringLiteral("chbCardBaudrate"));
    auto *rates = new QComboBox(kinds);
    rates->setObjectName(QStringLiteral("cmbCardBautrate"));
    // The placeholder takes index 0, so from there on the index equals the baud rate code: code 1
    // is at index 1 and code 15 at index 15. The index is what gets saved, so this entry has to
    // stay first.
    rates->addItem(QStringLiteral("- - -"));
    for (int code = 1; code <= 15; ++code)
        rates->addItem(QString::number(BaudRateFromCode(code, 0)));
    kl->addWidget(baud, 7, 0);
    kl->addWidget(rates, 7, 1, Qt::AlignLeft);
    grid->addWidget(kinds, 9, 0, 1, 6);
    grid->setRowStretch(10, 1);
    grid->setColumnStretch(2, 1);
    const QString P = QStringLiteral("Params");
    // Copied to a local because a lambda that named m_options would capture the form and not the
    // pointer.
    TWeightOpt *o = m_options;
    m_saveTable.push_back({kind->objectName(), P, QStringLiteral("TransponderKind"), T::Index, R::Changed,
                           [o]() -> QVariant { return o ? QVariant(o->TransponderKind) : QVariant(); }});
    m_saveTable.push_back({baud->objectName(), P, QStringLiteral("TransponderIsBaudRate"), T::Bool, R::Changed,
                           [o]() -> QVariant { return o ? QVariant(o->TransponderIsBaudRate) : QVariant(); }});
    m_saveTable.push_back({rates->objectName(), P, QStringLiteral("TransponderBaudRate"), T::Index, R::Changed,
                           [o]() -> QVariant { return o ? QVariant(o->TransponderBaudRate) : QVariant(); }});
    // Connected after the model box is filled, since adding the first item already changes its
    // index from -1 to 0.
    connect(kind, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { CmbCardKindChange(); });
    connect(baud, &QCheckBox::toggled, this, [this] { chbCardBaudrateClick(); });
    return page;
}

// Brings the controls into line with the values now on the page. It has to call the handlers
// itself, because a box that was set to the state it already had sends no signal.
void TFormOptions::PageCardsFilled()
{
    // Going upwards also removes gaps: if 1 and 3 are checked but 2 is not, the call for reader 2
    // clears and disables 3 and 4.
    for (int n = 1; n <= TWeightOpt::WeighingReaderCount; ++n)
        CardReaderClick(n - 1);
    CmbCardKindChange();
    chbCardBaudrateClick();
    // ChBoxAutomat is not created by BuildPageCards, so it may be absent; unattended weighing then
    // counts as off.
    const bool automat = findChild<QCheckBox *>(QStringLiteral("ChBoxAutomat")) &&
                         findChild<QCheckBox *>(QStringLiteral("ChBoxAutomat"))->isChecked();
    ShowControls({Find<QWidget>(this, QStringLiteral("LblIndicatorOperator")), Find<QWidget>(this, QStringLiteral("LblAutoWgt"))},
                 automat);
}

// Applies the state of one reader's check box to its own fields, to the readers after it and to
// the shared model group. It does not change the box it is called for, so it can be run repeatedly
// with the same result.
void TFormOptions::CardReaderClick(int Index)
{
    // Accepts 0 to 3. The lookups below are used without null tests, so an index without a reader
    // must not get past this point.
    if (Index < 0 || Index > 3)
        return;
    auto box = [this](int i) { return Find<QCheckBox>(this, QStringLiteral("ChBoxCard%1").arg(i + 1)); };
    auto port = [this](int i) { return Find<QComboBox>(this, QStringLiteral("CmbBoxPortCard%1").arg(i + 1)); };
    auto *automatBox = Find<QCheckBox>(this, QStringLiteral("ChBoxAutomat"));
    const bool automat = automatBox && automatBox->isChecked();
    auto *kinds = Find<QWidget>(this, QStringLiteral("GBoxCards"));
    auto *kind = Find<QWidget>(this, QStringLiteral("CmbCardKind"));
    if (box(Index)->isChecked()) {
        if (Index == 0)
            EnableControls({Find<QWidget>(this, QStringLiteral("chbCardBaudrate")),
                            Find<QWidget>(this, QStringLiteral("chbCard1Automat")),
                            Find<QWidget>(this, QStringLiteral("chbCard1MifareASC"))},
                           true);
        // Any reader switched on brings up the model group, since all of them use the same model.
        ShowControls({kinds, kind}, true);
        kind->setEnabled(true);
        port(Index)->setEnabled(true);
        // Only the next reader becomes available, which makes the user switch them on in order.
        // The last reader has no successor.
        if (Index < 3)
            box(Index + 1)->setEnabled(true);
        if (automat && Index == 0)
            EnableControls({Find<QWidget>(this, QStringLiteral("LblIndicatorOperator"))}, true);
    } else {
        if (Index == 0) {
            // Unchecked before being disabled, so no hidden choice stays active behind a grey box.
            // The signals are not blocked here, so clearing chbCardBaudrate also disables the rate
            // list through its handler. chbCard1MifareASC is disabled but keeps its check mark.
            for (const char *n : {"chbCardBaudrate", "chbCard1Automat"})
                Find<QCheckBox>(this, QString::fromLatin1(n))->setChecked(false);
            EnableControls({Find<QWidget>(this, QStringLiteral("chbCardBaudrate")),
                            Find<QWidget>(this, QStringLiteral("chbCard1Automat")),
                            Find<QWidget>(this, QStringLiteral("chbCard1MifareASC"))},
                           false);
            // Without unattended weighing, switching off reader 1 switches off all readers, so the
            // model group has no use and is hidden. With it, readers 2 to 4 may still be on and
            // need the group.
            if (!automat) {
                kind->setEnabled(false);
                ShowControls({kinds, kind}, false);
            }
        }
        port(Index)->setEnabled(false);
        // Switching a reader off switches off every reader after it; with unattended
        // weighing on, reader 1 is the operator's and stands apart from the others.
        if (!(automat && Index == 0))
            for (int i = Index + 1; i <= 3; ++i) {
                // The signal is blocked and the handler called directly, because a box that is
                // already unchecked would send none and its fields would stay as they were. The
                // nested call repeats the loop for the readers after i; that does no harm and
                // ends, since the index only rises.
                const QSignalBlocker block(box(i));
                box(i)->setChecked(false);
                box(i)->setEnabled(false);
                CardReaderClick(i);
            }
        if (automat && Index == 0)
            EnableControls({Find<QWidget>(this, QStringLiteral("LblIndicatorOperator"))}, false);
    }
    // The TCP box follows its reader's switch but keeps its check mark, so the choice is back when
    // the reader is switched on again.
    auto *eth = Find<QCheckBox>(this, QStringLiteral("chbCardEth%1").arg(Index + 1));
    eth->setEnabled(box(Index)->isChecked());
    // Has to come last: the port box was enabled above without regard to TCP, and this call
    // disables it again if the reader is set to TCP.
    chbCardEthClick(Index + 1);
}

// Chooses between the two connection types. A reader that is on has either its address fields or
// its serial port enabled, never both; a reader that is off has neither. The argument is the
// reader number, counted from 1.
void TFormOptions::chbCardEthClick(int Reader)
{
    const bool on = Find<QCheckBox>(this, QStringLiteral("ChBoxCard%1").arg(Reader))->isChecked();
    const bool tcp = Find<QCheckBox>(this, QStringLiteral("chbCardEth%1").arg(Reader))->isChecked();
    EnableControls({Find<QWidget>(this, QStringLiteral("edtCardIP%1").arg(Reader)),
                    Find<QWidget>(this, QStringLiteral("edtCardPort%1").arg(Reader)),
                    Find<QWidget>(this, QStringLiteral("LblCardPort%1").arg(Reader)),
                    Find<QWidget>(this, QStringLiteral("LblCardIP%1").arg(Reader))},
                   on && tcp);
    EnableControls({Find<QWidget>(this, QStringLiteral("CmbBoxPortCard%1").arg(Reader))}, on && !tcp);
}

// The rate list can be used only while the box is checked. The selected rate is not reset, so it
// remains in the list while greyed.
void TFormOptions::chbCardBaudrateClick()
{
    EnableControls({Find<QWidget>(this, QStringLiteral("cmbCardBautrate"))},
                   Find<QCheckBox>(this, QStringLiteral("chbCardBaudrate"))->isChecked());
}

// Shows the description of the selected model in a fixed set of labels that are reused for all
// models, so every text, visibility and style has to be set anew each time.
void TFormOptions::CmbCardKindChange()
{
    const int index = Find<QComboBox>(this, QStringLiteral("CmbCardKind"))->currentIndex();
    // Nothing selected gives -1. That and an index past the end of the table leave the previous
    // description in place.
    if (index < 0 || index >= int(std::size(kKindTexts)))
        return;
    const TKindText &k = kKindTexts[index];
    for (int i = 1; i <= 5; ++i) {
        auto *caption = Find<QLabel>(this, QStringLiteral("LblCard%1").arg(i));
        auto *value = Find<QLabel>(this, QStringLiteral("LblCardValue%1").arg(i));
        // The labels count from 1 and the rows from 0. The caption alone decides whether a row
        // exists; the value is not read without one.
        const char *c = k.Rows[i - 1][0];
        caption->setText(c ? QString::fromUtf8(c) : QString());
        value->setText(c ? QString::fromUtf8(k.Rows[i - 1][1]) : QString());
        caption->setVisible(c != nullptr);
        value->setVisible(c != nullptr);
        if (i == 3 || i == 4) {
            // For the second model these rows are SW1 and SW2. The empty style is needed as well,
            // to take the red off again when a model without the flag is selected next.
            const QString style = k.Red ? QStringLiteral("color: red; font-weight: bold") : QString();
            caption->setStyleSheet(style);
            value->setStyleSheet(style);
        }
    }
    Find<QLabel>(this, QStringLiteral("LblCard6"))->setVisible(k.Label6);
}
