// The camera page's general settings and the station-to-station link page.
#include "options/frmOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStyle>
#include <QToolButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/widgets/FormStorage.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "devices/vykWorkLAN.h"
#include "options/frames/FrameVideoCnf.h"

#include <QLabel>
#include "options/OptionsPageBuilder.h"
#include "shell/vykWeightClasses.h"

namespace {

// Accepts digits only, and an empty field too, because the pattern is "[0-9]*". It limits the
// characters and not the value. The parent passed in owns the validator, so the callers keep no
// pointer to it.
QValidator *Digits(QObject *parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), parent);
}

} // namespace

// Builds the widgets of the page and, through the builder, appends the rows to m_saveTable that
// tie each control to a settings section and key. The object names set here are a contract: the
// handlers further down find their controls by name and hold no pointers.
QWidget *TFormOptions::BuildPageCamera()
{
    auto *page = new QWidget(this);
    auto *l = new QVBoxLayout(page);
    auto *tabs = new QTabWidget(page);
    tabs->setObjectName(QStringLiteral("PageCtrlVideo"));
    l->addWidget(tabs);
    // The builder works on the form's own table, so a row it has just added can be adjusted
    // through m_saveTable.back(), as is done twice below.
    TOptionsPageBuilder b(m_saveTable, m_options);
    using R = TOptionRule;
    using W = TWeightOpt;
    const QString C = QStringLiteral("Camera");

    auto *general = new QWidget(tabs);
    general->setObjectName(QStringLiteral("TabSheetCamera2"));
    b.Begin(general);
    b.Check(QStringLiteral("ChBoxCamera"), QStringLiteral("Obsługa kamer"), C, QStringLiteral("Active"), R::Changed,
            [](W &w) { return w.CameraActive; });
    // The order of the two entries matters: CmbBoxSourceChange treats index 0 as MetaGuard, and
    // ChBoxCameraClick selects index 1.
    b.Combo(QStringLiteral("CmbBoxSource"), QStringLiteral("Typ źródła wideo"),
            {QStringLiteral("MetaGuard"), QStringLiteral("Video Standard")}, C, QStringLiteral("SourceType"), R::Always,
            [](W &w) { return w.SourceType; });
    // LastLabel and m_saveTable.back() both refer to the control added just before, so these
    // statements must directly follow its Combo call. The name given to the label is what
    // ChBoxCameraClick looks up to grey the caption together with the box.
    b.LastLabel()->setObjectName(QStringLiteral("LblVideoSource"));
    // The camera frames have a source box of the same name: this one is the page's.
    m_saveTable.back().Control = QStringLiteral("TabSheetCamera2/CmbBoxSource");
    // The entries run from 0 to 12, so the index of an entry equals the number of cameras it
    // stands for. CmbBoxCameraAmountChange relies on that and passes the index on as a count.
    QStringList amounts;
    for (int i = 0; i <= 12; ++i)
        amounts << QString::number(i);
    b.Combo(QStringLiteral("CmbBoxCameraAmount"), QStringLiteral("Liczba kamer"), amounts, C, QStringLiteral("CamAmount"),
            R::Changed, [](W &w) { return w.CamAmount; });
    b.LastLabel()->setObjectName(QStringLiteral("LblCameraAmount"));
    // Width and height are saved as two separate keys. The preset box below has no row in the
    // table; it only writes into these two editors.
    b.Spin(QStringLiteral("EdtCameraW"), QStringLiteral("Rozmiar ramki podglądu kamery"), 16, 2560, C,
           QStringLiteral("VideoPrevSizeW"), R::Changed, [](W &w) { return w.VideoPrevSizeW; });
    b.Spin(QStringLiteral("EdtCameraH"), QStringLiteral("x"), 16, 2048, C, QStringLiteral("VideoPrevSizeH"), R::Changed,
           [](W &w) { return w.VideoPrevSizeH; });
    {
        // Common frame sizes: choosing one fills the two size editors.
        auto *sizes = new QComboBox(general);
        sizes->setObjectName(QStringLiteral("CmbCameraSize"));
        // The blank first entry stands for no preset: CmbCameraSizeChange returns on it, so sizes
        // typed by hand stay as they are. Other entries must keep the form width, letter x,
        // height, since the handler splits the text at the x.
        sizes->addItems({QString(), QStringLiteral("160x120"), QStringLiteral("176x144"), QStringLiteral("320x240"),
                         QStringLiteral("352x288"), QStringLiteral("640x480"), QStringLiteral("704x576"),
                         QStringLiteral("720x576"), QStringLiteral("800x600"), QStringLiteral("1024x768"),
                         QStringLiteral("1280x720"), QStringLiteral("1280x1024"), QStringLiteral("1920x1080")});
        b.Place(new QLabel(general), sizes);
    }
    b.Check(QStringLiteral("chbCameraRestart"), QStringLiteral("Restart kamer po ważeniu [min]"), C,
            QStringLiteral("VideoIsRestart"), R::Changed, [](W &w) { return w.VideoIsRestart; });
    // Has no caption because the check box above it already names the setting and its unit.
    // chbCameraRestartClick enables this editor only while that box is checked.
    b.Spin(QStringLiteral("seCameraRestartMin"), QString(), 0, 9999, C, QStringLiteral("VideoRestartMin"), R::Changed,
           [](W &w) { return w.VideoRestartMin; });
    b.Edit(QStringLiteral("DirEdtVideo"), QStringLiteral("Ścieżka do katalogu, do którego zapisywane będą zdjęcia"), 255, C,
           QStringLiteral("VideoFolder"), R::Changed, [](W &w) { return w.VideoFolder; });
    b.LastLabel()->setObjectName(QStringLiteral("LblVideoFolderPath"));
    b.Check(QStringLiteral("ChBoxSavePicture"), QStringLiteral("Zapisuj zdjęcia podczas każdego ważenia"), C,
            QStringLiteral("SavePhotos"), R::Changed, [](W &w) { return w.SavePhotos; });
    b.Check(QStringLiteral("ChBoxVideoWindowAutoStart"),
            QStringLiteral("Automatycznie uruchamiaj okno podglądu kamer przy starcie programu"), C,
            QStringLiteral("AutoStart"), R::Changed, [](W &w) { return w.AutoStart; });
    b.Check(QStringLiteral("chbVideoNoPreview"), QStringLiteral("Tryb bez podglądu"), C, QStringLiteral("VideoNoPreview"),
            R::Changed, [](W &w) { return w.VideoNoPreview; });
    b.Check(QStringLiteral("chbCameraWndWithWgtWnd"), QStringLiteral("Okno kamer zintegrowane z oknem ważenia"), C,
            QStringLiteral("CameraWndWithWgtWnd"), R::Changed, [](W &w) { return w.CameraWndWithWgtWnd; });
    b.FixedOff(QStringLiteral("ChBoxMultiplexedInput"), QStringLiteral("Multipleksowane wejścia video"), C,
               QStringLiteral("MultiplexedInput"));
    // Changes the rule of the last row in the table, so it has to stay directly after the call
    // above and before anything else adds a row.
    m_saveTable.back().Rule = R::Always;
    auto *group = b.Group(QStringLiteral("gbVideoOrder"), QStringLiteral(" Okno podglądu kamer "));
    // Pairs of object name and caption. The position decides the stored number: WindowOrder is the
    // index plus one, so 1 is "Symetryczne", 2 "W pionie" and 3 "W poziomie". Reordering the pairs
    // would change the meaning of settings already saved.
    const char *orders[][2] = {{"RBtnVideoOrderSymmetrical", "Symetryczne"},
                               {"RBtnVideoOrderVerticaly", "W pionie"},
                               {"RBtnVideoOrderHorizontally", "W poziomie"}};
    QList<QRadioButton *> radios;
    for (int i = 0; i < 3; ++i) {
        auto *r = new QRadioButton(QString::fromUtf8(orders[i][1]), group);
        r->setObjectName(QString::fromLatin1(orders[i][0]));
        b.Place(nullptr, r);
        radios << r;
    }
    b.EndGroup();
    // Without an options object the first layout is preselected. A stored number outside 1 to 3,
    // such as 0 or 4, checks no button, and the Value function below then reports 1.
    const int order = m_options ? m_options->WindowOrder : 1;
    if (order >= 1 && order <= 3)
        radios[order - 1]->setChecked(true);
    // Three buttons share one setting, so the row names no control and gets its own Value function
    // instead. The stored side yields an invalid QVariant when there is no options object. The
    // lambda keeps the pointer as it is now and would not notice a later change of m_options.
    TOptionRow windowOrder{QString(), C, QStringLiteral("WindowOrder"), TOptionType::Integer, R::Changed,
                           [o = m_options]() -> QVariant { return o ? QVariant(o->WindowOrder) : QVariant(); }};
    // Turns the checked button back into the stored number: with the third button checked, i is 2
    // and the result is 3. The list is captured by copy but holds plain pointers, so the function
    // may be called only while the page exists.
    windowOrder.Value = [radios]() -> QVariant {
        for (int i = 0; i < radios.size(); ++i)
            if (radios[i]->isChecked())
                return i + 1;
        return 1;
    };
    // The table receives a copy of the row, so Value has to be set before this call; a later
    // change to windowOrder would not reach the table.
    m_saveTable.push_back(windowOrder);
    {
        auto *reset = new QToolButton(general);
        reset->setObjectName(QStringLiteral("BtnVideoDefault"));
        reset->setIcon(reset->style()->standardIcon(QStyle::SP_BrowserReload));
        auto *label = new QLabel(QStringLiteral("Przywróć domyślną pozycję okna podglądu kamer"), general);
        reset->setToolTip(label->text());
        b.Place(label, reset);
        // The button acts at once on the position file and has no row in the table, so it does not
        // take part in saving the settings.
        connect(reset, &QToolButton::clicked, this, [this] { AkcVideoResetToDefExecute(); });
    }
    b.Stretch();
    // The camera frames: one tab each, on its panel; the snapshot frames of the
    // five scales stacked on PnlCam3.
    auto *cameras = new QWidget(tabs);
    cameras->setObjectName(QStringLiteral("TabSheetCamera1"));
    auto *cl = new QVBoxLayout(cameras);
    auto *grab = new QTabWidget(cameras);
    grab->setObjectName(QStringLiteral("PageCtrlVideoGrab"));
    cl->addWidget(grab);
    // Makes twelve tabs, numbered from 1 like the FrameVideoCnf1 to FrameVideoCnf12 names that
    // SwitchCameraFrames looks up. Only the host panels are created here.
    for (int k = 1; k <= 12; ++k) {
        auto *tab = new QWidget(grab);
        tab->setObjectName(QStringLiteral("TabVideoGrab%1").arg(k));
        auto *tl = new QVBoxLayout(tab);
        auto *panel = new QWidget(tab);
        panel->setObjectName(QStringLiteral("PnlCamParent%1").arg(k));
        // A layout constructed with a widget installs itself on that widget and is owned by it,
        // which is why the pointer is not kept. It leaves the panel ready to take a frame.
        new QVBoxLayout(panel);
        tl->addWidget(panel, 1);
        grab->addTab(tab, QStringLiteral("Kamera nr %1").arg(k));
    }
    // The resulting order is cameras, general settings, picture saving. ChBoxCameraClick
    // recognises the pages by object name and not by index, so the order can change without
    // touching it.
    tabs->insertTab(0, cameras, QStringLiteral("Obsługa kamer"));
    tabs->addTab(general, QStringLiteral("Ustawienia"));
    auto *saving = new QWidget(tabs);
    saving->setObjectName(QStringLiteral("TabSheetCamera3"));
    auto *sl = new QVBoxLayout(saving);
    auto *pnl = new QWidget(saving);
    pnl->setObjectName(QStringLiteral("PnlCam3"));
    new QVBoxLayout(pnl);
    sl->addWidget(pnl, 1);
    tabs->addTab(saving, QStringLiteral("Zapis zdjęć  (nr kamery/ nr wagi)"));
    tabs->setCurrentIndex(0);
    // The signals are connected last, so filling the combo boxes and checking a radio button above
    // does not run the handlers on a half-built page. They run on changes only; this method does
    // not call them for the starting state.
    connect(findChild<QCheckBox *>(QStringLiteral("chbCameraRestart")), &QCheckBox::toggled, this,
            [this] { chbCameraRestartClick(); });
    connect(general->findChild<QCheckBox *>(QStringLiteral("ChBoxCamera")), &QCheckBox::toggled, this,
            [this] { ChBoxCameraClick(); });
    connect(general->findChild<QCheckBox *>(QStringLiteral("ChBoxSavePicture")), &QCheckBox::toggled, this,
            [this] { ChBoxSavePictureClick(); });
    connect(general->findChild<QComboBox *>(QStringLiteral("CmbBoxSource")), &QComboBox::currentIndexChanged, this,
            [this] { CmbBoxSourceChange(); });
    connect(general->findChild<QComboBox *>(QStringLiteral("CmbBoxCameraAmount")), &QComboBox::currentIndexChanged, this,
            [this] { CmbBoxCameraAmountChange(); });
    connect(general->findChild<QComboBox *>(QStringLiteral("CmbCameraSize")), &QComboBox::currentIndexChanged, this,
            [this] { CmbCameraSizeChange(); });
    return page;
}

namespace {

// Searches in two steps, first the general settings page and then the control inside it. The
// camera frames have controls of the same name, such as CmbBoxSource, and a search from the form
// could return one of those. The result is null if either step finds nothing.
QWidget *CameraSetting(const QWidget *Form, const char *Name)
{
    auto *general = Form->findChild<QWidget *>(QStringLiteral("TabSheetCamera2"));
    return general ? general->findChild<QWidget *>(QString::fromLatin1(Name)) : nullptr;
}

// Reads the check box as it stands on the page, not the stored option, so an unsaved change counts
// at once. A missing box counts as off.
bool CamerasOn(const QWidget *Form)
{
    auto *box = qobject_cast<QCheckBox *>(CameraSetting(Form, "ChBoxCamera"));
    return box && box->isChecked();
}

} // namespace

// Brings the page into line with the camera switch. The general tab is never disabled here,
// because it holds the switch itself and the user could not turn the cameras on again.
void TFormOptions::ChBoxCameraClick()
{
    const bool on = CamerasOn(this);
    // The camera frames and the scales' picture choices are of no use while no camera is served.
    if (auto *tabs = findChild<QTabWidget *>(QStringLiteral("PageCtrlVideo")))
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->objectName() != QLatin1String("TabSheetCamera2"))
                tabs->setTabEnabled(i, on);
    auto *source = qobject_cast<QComboBox *>(CameraSetting(this, "CmbBoxSource"));
    // Switched on, the method enables the amount and picture controls, then leaves the folder
    // field to ChBoxSavePictureClick and the camera frames to CmbBoxSourceChange, which hands on
    // to CmbBoxCameraAmountChange.
    if (on) {
        EnableControls({CameraSetting(this, "LblVideoSource"), CameraSetting(this, "LblCameraAmount"),
                        CameraSetting(this, "CmbBoxCameraAmount"), CameraSetting(this, "ChBoxSavePicture")},
                       true);
        // Must come after the enabling above: the handler also tests whether the picture box is
        // enabled, and would leave the folder field grey if it ran first.
        ChBoxSavePictureClick();
        // The station's cameras are video sources of the standard kind.
        if (source) {
            // Blocks the signal so that the source handler does not run from setCurrentIndex. It
            // is called explicitly below, which gives exactly one run whether or not the index was
            // already 1.
            const QSignalBlocker block(source);
            source->setCurrentIndex(1);
        }
        CmbBoxSourceChange();
        // The source is shown but cannot be chosen while cameras are on, since it has just been
        // set to the one kind used here.
        EnableControls({source}, false);
        return;
    }
    // Switched off, the folder field is disabled directly along with the rest. Check marks and
    // chosen values are left alone, so they reappear when the cameras are switched on again, apart
    // from the source, which is then set anew.
    EnableControls({CameraSetting(this, "LblVideoSource"), source, CameraSetting(this, "LblCameraAmount"),
                    CameraSetting(this, "CmbBoxCameraAmount"), CameraSetting(this, "ChBoxSavePicture"),
                    CameraSetting(this, "LblVideoFolderPath"), CameraSetting(this, "DirEdtVideo")},
                   false);
    // Zero cameras disables every frame. Going through CmbBoxCameraAmountChange would not work
    // here, as it returns early while the cameras are off.
    SwitchCameraFrames(0);
}

// The folder can be edited only if the picture box is both checked and enabled. A box that is
// checked but greyed, as when the cameras are off, leaves the folder disabled.
void TFormOptions::ChBoxSavePictureClick()
{
    auto *box = qobject_cast<QCheckBox *>(CameraSetting(this, "ChBoxSavePicture"));
    EnableControls({CameraSetting(this, "DirEdtVideo"), CameraSetting(this, "LblVideoFolderPath")},
                   box && box->isChecked() && box->isEnabled());
}

void TFormOptions::CmbBoxSourceChange()
{
    auto *source = qobject_cast<QComboBox *>(CameraSetting(this, "CmbBoxSource"));
    auto *amount = qobject_cast<QComboBox *>(CameraSetting(this, "CmbBoxCameraAmount"));
    // An index of -1 means nothing is selected. Together with values above 1 it is ignored, and
    // the frames keep their state.
    if (!source || !amount || source->currentIndex() < 0 || source->currentIndex() > 1)
        return;
    // A MetaGuard source serves one camera.
    if (source->currentIndex() == 0 && amount->currentIndex() > 1) {
        // Lowers the amount to one, for example from 4, while 0 and 1 stay as chosen. The signal
        // is blocked because the call at the end updates the frames anyway, for either source.
        const QSignalBlocker block(amount);
        amount->setCurrentIndex(1);
    }
    CmbBoxCameraAmountChange();
}

void TFormOptions::CmbBoxCameraAmountChange()
{
    // While cameras are off the frames have already been disabled by ChBoxCameraClick, and a
    // change of the amount must not wake them.
    if (!CamerasOn(this))
        return;
    auto *amount = qobject_cast<QComboBox *>(CameraSetting(this, "CmbBoxCameraAmount"));
    // The index is the camera count. With nothing selected it is -1, which is raised to 0 so that
    // all the frames are disabled.
    SwitchCameraFrames(amount ? std::max(0, amount->currentIndex()) : 0);
}

// Splits the frames at the given count: with 3, frames 1 to 3 work out their own enabled state
// through UpdateEnabled and 4 to 12 are disabled whole. A frame that does not exist is skipped.
void TFormOptions::SwitchCameraFrames(int Cameras)
{
    for (int k = 1; k <= 12; ++k)
        if (auto *frame = findChild<TFrameVideoCnf *>(QStringLiteral("FrameVideoCnf%1").arg(k)))
            k <= Cameras ? frame->UpdateEnabled() : frame->DisableAll();
}

// Copies a chosen preset into the two size editors. For "640x480" the x is at position 3, so the
// left part gives 640 and the rest after it 480.
void TFormOptions::CmbCameraSizeChange()
{
    auto *size = qobject_cast<QComboBox *>(CameraSetting(this, "CmbCameraSize"));
    if (!size)
        return;
    const QString text = size->currentText();
    const qsizetype x = text.indexOf(QLatin1Char('x'));
    const QString w = x < 0 ? QString() : text.left(x), h = x < 0 ? QString() : text.mid(x + 1);
    // The blank entry has no x, which leaves both parts empty, and the editors keep their values.
    if (w.isEmpty() || h.isEmpty())
        return;
    // Each side is converted on its own, and a part that is not a number falls back to 320 for the
    // width or 240 for the height. The presets in the list are all numeric, so they never need the
    // fallback.
    bool okW = false, okH = false;
    const int width = w.toInt(&okW), height = h.toInt(&okH);
    if (auto *spin = qobject_cast<QSpinBox *>(CameraSetting(this, "EdtCameraW")))
        spin->setValue(okW ? width : 320);
    if (auto *spin = qobject_cast<QSpinBox *>(CameraSetting(this, "EdtCameraH")))
        spin->setValue(okH ? height : 240);
}

// The minutes can be edited only while the restart box is checked; the number itself is kept when
// the editor is greyed. The box is used without a null test because BuildPageCamera creates both
// controls together.
void TFormOptions::chbCameraRestartClick()
{
    if (auto *spin = findChild<QSpinBox *>(QStringLiteral("seCameraRestartMin")))
        spin->setEnabled(findChild<QCheckBox *>(QStringLiteral("chbCameraRestart"))->isChecked());
}

// Gives the folder as typed on the page, saved or not, so that a caller can append a file name
// directly. For example "/data/photos" becomes "/data/photos/", while a path that already ends in
// a delimiter is returned unchanged.
QString TFormOptions::PhotoFolderSetting() const
{
    // The shared photo folder always ends in a path delimiter.
    auto *edit = findChild<QLineEdit *>(QStringLiteral("DirEdtVideo"));
    // Without the edit field there is no folder to report, and the result is an empty string with
    // no delimiter added.
    if (!edit)
        return QString();
    QString folder = edit->text();
    // Tests for both the forward slash and the platform's own separator, so a Windows path ending
    // in a backslash does not get a second delimiter.
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QDir::separator()))
        folder += QLatin1Char('/');
    return folder;
}

// Builds a server tab and a client tab with one builder; each Begin call directs the controls that
// follow to the tab given. Both roles have their own Active switch, and nothing here makes them
// exclude each other.
QWidget *TFormOptions::BuildPageWorkLAN()
{
    auto *page = new QWidget(this);
    auto *l = new QVBoxLayout(page);
    auto *tabs = new QTabWidget(page);
    tabs->setObjectName(QStringLiteral("pgcWorkLAN"));
    l->addWidget(tabs);
    TOptionsPageBuilder b(m_saveTable, m_options);
    using R = TOptionRule;
    using W = TWeightOpt;
    // Both roles use the same key names, such as Active and EthernetPort, so the section is what
    // keeps their settings apart.
    const QString S = QStringLiteral("WorkLANServer"), K = QStringLiteral("WorkLANClient");

    auto *server = new QWidget(tabs);
    server->setObjectName(QStringLiteral("tabWorkLANServer"));
    b.Begin(server);
    // The getters test LANServer() before reading from it. Without a server object the stored
    // value counts as false, or as an empty string for the text fields.
    b.Check(QStringLiteral("chbWorkLanServerActive"), QStringLiteral("Aktywny"), S, QStringLiteral("Active"), R::Changed,
            [](W &w) { return w.LANServer() && w.LANServer()->Active; });
    // The port is held as text, hence the digit validator on a line edit instead of a spin box.
    b.Edit(QStringLiteral("edtWorkLANServerPort"), QStringLiteral("Port"), 10, S, QStringLiteral("EthernetPort"), R::Changed,
           [](W &w) { return w.LANServer() ? w.LANServer()->EthernetPort : QString(); })
        ->setValidator(Digits(server));
    b.Check(QStringLiteral("chbWorkLanServerLog"), QStringLiteral("Logowanie"), S, QStringLiteral("IsLogEnabled"), R::Changed,
            [](W &w) { return w.LANServer() && w.LANServer()->IsLogEnabled; });
    b.Edit(QStringLiteral("edtWorkLANServerLog"), QString(), 255, S, QStringLiteral("LogFolder"), R::Changed,
           [](W &w) { return w.LANServer() ? w.LANServer()->LogFolder : QString(); });
    b.Stretch();
    tabs->addTab(server, QStringLiteral("Praca jako serwer"));
    {
        // The link asks no password: the page says who may reach the server.
        const TWorkLANServer *srv = m_options ? m_options->LANServer() : nullptr;
        const QString listen = srv && !srv->ListenAddress.isEmpty() ? srv->ListenAddress : QStringLiteral("127.0.0.1");
        const QString peers = srv && !srv->AllowedClients.isEmpty()
                                  ? srv->AllowedClients.join(QStringLiteral(", "))
                                  : QStringLiteral("każdy komputer, który dosięga adresu nasłuchu");
        // The two-argument form of arg fills both places in one pass, so a percent sign inside the
        // address is not mistaken for a placeholder.
        auto *who = new QLabel(QStringLiteral("Nasłuch na adresie %1. Dopuszczeni klienci: %2. "
                                              "(conf.ini, [WorkLANServer] ListenAddress i AllowedClients)")
                                   .arg(listen, peers),
                               page);
        who->setObjectName(QStringLiteral("lblWorkLANServerPeers"));
        who->setWordWrap(true);
        // Added to the page's layout below the tabs, so the note stays visible whichever of the
        // two tabs is open.
        l->addWidget(who);
    }

    auto *client = new QWidget(tabs);
    client->setObjectName(QStringLiteral("tabWorkLANClient"));
    b.Begin(client);
    b.Check(QStringLiteral("chbWorkLanClientActive"), QStringLiteral("Aktywny"), K, QStringLiteral("Active"), R::Changed,
            [](W &w) { return w.LANClient() && w.LANClient()->Active; });
    // As on the server tab, the getters allow for a missing object: no client object gives false,
    // an empty string or, for the scale box, 0.
    b.Edit(QStringLiteral("edtWorkLANClientServer"), QStringLiteral("Serwer"), 255, K, QStringLiteral("EthernetIP"),
           R::Changed, [](W &w) { return w.LANClient() ? w.LANClient()->EthernetIP : QString(); });
    b.Edit(QStringLiteral("edtWorkLANClientPort"), QStringLiteral("Port"), 10, K, QStringLiteral("EthernetPort"), R::Changed,
           [](W &w) { return w.LANClient() ? w.LANClient()->EthernetPort : QString(); })
        ->setValidator(Digits(client));
    b.Check(QStringLiteral("chbWorkLanClientLog"), QStringLiteral("Logowanie"), K, QStringLiteral("IsLogEnabled"), R::Changed,
            [](W &w) { return w.LANClient() && w.LANClient()->IsLogEnabled; });
    b.Edit(QStringLiteral("edtWorkLANClientLog"), QString(), 255, K, QStringLiteral("LogFolder"), R::Changed,
           [](W &w) { return w.LANClient() ? w.LANClient()->LogFolder : QString(); });
    b.Combo(QStringLiteral("cmbWorkLANClientScaleIdx"), QStringLiteral("Nr wagi"),
            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}, K,
            QStringLiteral("ScaleIdx"), R::Changed, [](W &w) { return w.LANClient() ? w.LANClient()->ScaleIdx : 0; });
    b.Stretch();
    tabs->addTab(client, QStringLiteral("Praca jako klient"));
    tabs->setCurrentIndex(0);
    return page;
}

// Empties the stored position file instead of deleting it. The confirmation appears only after the
// file has really been opened and truncated; if it cannot be opened, the method ends without a
// message.
void TFormOptions::AkcVideoResetToDefExecute()
{
    // An empty position file: the camera preview opens where it opens the first time.
    const QString file = TFormStorage::PositionFolder() + QStringLiteral("/video.ini");
    // Opening for writing would create a missing file, so this test comes first. With no file
    // there is no stored position to reset.
    if (!QFileInfo::exists(file))
        return;
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    f.close();
    ShowInfo(QStringLiteral("OK"), QString());
}
