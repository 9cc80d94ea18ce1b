/*
 * Builds the camera pages of the options window and moves their values between loaded camera
 * objects, controls and configuration. AttachCameraFrames drives the sequence: it creates a frame
 * for each camera panel it finds, fills the device list, loads the camera and registers a save
 * callback. Loading builds a table tying controls and getters to keys, and saving hands the same
 * table to the options engine, so a frame that was never loaded has nothing to write. The device
 * lists, the stream probe and the test window work from what the controls show, unsaved edits
 * included.
 */
#include "options/frames/FrameVideoCnf.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ModuleDispacher.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "devices/CameraV4l2.h"
#include "devices/vykOvVideo.h"
#include "options/frames/FrameHelpers.h"
#include "options/frmOptions.h"
#include "shell/vykWeightClasses.h"

// Replaceable at run time. AkcIP_ListExecute asks it for the folder on each call and falls back to
// the application's folder when the function has been emptied.
std::function<QString()> TFrameVideoCnf::ProgramFolder = [] { return QCoreApplication::applicationDirPath(); };

namespace {

// A box of this computer's choices that still shows a stored entry it has not.
QComboBox *DeviceCombo(QWidget *Parent, const char *Name)
{
    return frames::PortCombo(Parent, QString::fromLatin1(Name));
}

// Text, tooltip and enabled state follow the action, so callers switch the action and not the
// button. The button's name is the action's with the first three letters swapped: "AkcTest" loses
// "Akc" and becomes "BtnTest". The action therefore needs its object name before it comes here.
QToolButton *ActionButton(QWidget *Parent, QAction *Action)
{
    auto *b = new QToolButton(Parent);
    b->setObjectName(QStringLiteral("Btn") + Action->objectName().mid(3));
    b->setDefaultAction(Action);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

// Parent is the panel the frame sits in; Owner takes its place when there is none. The object
// names set here matter beyond display, because the save table in LoadFromCamera refers to the
// controls by these names.
TFrameVideoCnf::TFrameVideoCnf(QWidget *Owner, const QString &Name, QWidget *Parent, int CameraIndex)
    : QWidget(Parent ? Parent : Owner), m_index(CameraIndex)
{
    setObjectName(Name);
    // A panel without a layout still becomes the Qt parent and so owns the frame; the frame is
    // then just not placed by a layout.
    if (Parent && Parent->layout())
        Parent->layout()->addWidget(this);
    auto *g = new QGridLayout(this);
    RBtnAnalogCamera = new QRadioButton(QStringLiteral("Kamera analogowa"), this);
    RBtnAnalogCamera->setObjectName(QStringLiteral("RBtnAnalogCamera"));
    // Set before the signals are connected below, because UpdateEnabled touches controls that do
    // not exist yet at this point.
    RBtnAnalogCamera->setChecked(true);
    RBtnIPCamera = new QRadioButton(QStringLiteral("Kamera IP"), this);
    RBtnIPCamera->setObjectName(QStringLiteral("RBtnIPCamera"));
    g->addWidget(RBtnAnalogCamera, 0, 0);
    g->addWidget(RBtnIPCamera, 0, 1);

    LblSource = frames::Label(this, QStringLiteral("LblSource"), QStringLiteral("Źródło video"));
    CmbBoxSource = DeviceCombo(this, "CmbBoxSource");
    LblVideoSize = frames::Label(this, QStringLiteral("LblVideoSize"), QStringLiteral("Rozmiar"));
    CmbBoxVideoSize = DeviceCombo(this, "CmbBoxVideoSize");
    // The index is what gets stored (key VideoSize_IP), so the order of the entries is part of the
    // stored format: index 2 means 640x480. New sizes belong at the end. Entry 0 has a changing
    // caption, which ProbeStreamSize rewrites without affecting the index.
    CmbVideoSizeIP = frames::Combo(this, QStringLiteral("CmbVideoSizeIP"),
                                   {QStringLiteral("device sizes"), QStringLiteral("320x240"), QStringLiteral("640x480"),
                                    QStringLiteral("752x480"), QStringLiteral("1280x720"), QStringLiteral("1280x1024"),
                                    QStringLiteral("1600x1200"), QStringLiteral("1920x1080"), QStringLiteral("2048x1536"),
                                    QStringLiteral("2560x2048")});
    LblVideoInput = frames::Label(this, QStringLiteral("LblVideoInput"), QStringLiteral("Wejście video"));
    CmbBoxVideoInput = DeviceCombo(this, "CmbBoxVideoInput");
    EdtUserNameIP = frames::LineEdit(this, QStringLiteral("EdtUserNameIP"), 200);
    LblVideoStandard = frames::Label(this, QStringLiteral("LblVideoStandard"), QStringLiteral("Video standard"));
    CmbBoxVideoStandard = DeviceCombo(this, "CmbBoxVideoStandard");
    EdtPassIP = frames::LineEdit(this, QStringLiteral("EdtPassIP"), 200);
    EdtPassIP->setEchoMode(QLineEdit::Password);
    EdtUrl = frames::LineEdit(this, QStringLiteral("EdtUrl"), 255);
    EdtConnTimeOut = frames::Spin(this, QStringLiteral("EdtConnTimeOut"), 1000, 600000, 60000);
    EDtReceiveTimeOut = frames::Spin(this, QStringLiteral("EDtReceiveTimeOut"), 1000, 600000, 5000);
    EdtFps = frames::Spin(this, QStringLiteral("EdtFps"), 0, 30, 0);
    EdtJpgQuality = frames::Spin(this, QStringLiteral("EdtJpgQuality"), 1, 100, 100);
    // Stored by index as well (key Rotation): 0 is no rotation, 3 is 270°, and 4 to 7 are the
    // mirrored forms. Reordering the entries would change the meaning of values already stored.
    CmbBoxRotateVideo = frames::Combo(this, QStringLiteral("CmbBoxRotateVideo"),
                                      {QStringLiteral("- - -"), QStringLiteral("90°"), QStringLiteral("180°"),
                                       QStringLiteral("270°"), QStringLiteral("0°  mirror"), QStringLiteral("90°  mirror"),
                                       QStringLiteral("180° mirror"), QStringLiteral("270° mirror")});
    ChBoxZoom = frames::Check(this, QStringLiteral("ChBoxZoom"), QStringLiteral("Zbliżenie wybranego fragmentu obrazu"));

    // The IP fields lie over the analogue ones: one of each pair is shown.
    int row = 1;
    // Puts one line into the grid and moves on to the next row. With two controls both go into the
    // same cell, so UpdateEnabled has to keep one of them hidden. The row counter is captured by
    // reference and goes on being used after the last call.
    auto place = [&](QWidget *label, QWidget *a, QWidget *b = nullptr) {
        if (label)
            g->addWidget(label, row, 0);
        g->addWidget(a, row, 1);
        if (b)
            g->addWidget(b, row, 1);
        ++row;
    };
    place(LblSource, CmbBoxSource);
    place(LblVideoSize, CmbBoxVideoSize, CmbVideoSizeIP);
    place(LblVideoInput, CmbBoxVideoInput, EdtUserNameIP);
    place(LblVideoStandard, CmbBoxVideoStandard, EdtPassIP);
    place(frames::Label(this, QStringLiteral("Lbl_Url"), QStringLiteral("URL")), EdtUrl);
    place(frames::Label(this, QString(), QStringLiteral("Connection timeout")), EdtConnTimeOut);
    place(frames::Label(this, QString(), QStringLiteral("Receive timeout")), EDtReceiveTimeOut);
    place(frames::Label(this, QString(), QStringLiteral("fps")), EdtFps);
    place(frames::Label(this, QString(), QStringLiteral("Jakość jpeg")), EdtJpgQuality);
    place(frames::Label(this, QString(), QStringLiteral("Obrót źródła video")), CmbBoxRotateVideo);
    // The ten calls above fill rows 1 to 10, so the zoom box lands in row 11, the buttons in row
    // 12, and row 13 takes up the spare height.
    g->addWidget(ChBoxZoom, row++, 0, 1, 2);
    AkcTest = new QAction(QStringLiteral("Test"), this);
    AkcTest->setObjectName(QStringLiteral("AkcTest"));
    AkcIP_List = new QAction(QStringLiteral("..."), this);
    AkcIP_List->setObjectName(QStringLiteral("AkcIP_List"));
    AkcIP_List->setIconText(QStringLiteral("..."));
    AkcIP_List->setToolTip(QStringLiteral("Lista kamer IP"));
    auto *buttons = new QHBoxLayout;
    BtnTest = ActionButton(this, AkcTest);
    BtnIP_List = ActionButton(this, AkcIP_List);
    buttons->addWidget(BtnTest);
    buttons->addWidget(BtnIP_List);
    buttons->addStretch(1);
    g->addLayout(buttons, row++, 0, 1, 2);
    g->setRowStretch(row, 1);
    g->setColumnStretch(1, 1);
    CmbVideoSizeIP->hide();

    // Connected last, once all the controls exist. Switching the camera kind toggles both radio
    // buttons, so UpdateEnabled runs twice; it derives everything from RBtnAnalogCamera, and the
    // second run gives the same result.
    connect(RBtnAnalogCamera, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
    connect(RBtnIPCamera, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
    // The activated signal comes from the operator's choice and not from setCurrentIndex. Code
    // that selects a device must therefore call DeviceChanged itself, as SelectDeviceByName does.
    connect(CmbBoxSource, &QComboBox::activated, this, [this] { CmbBoxSourceChange(); });
    connect(AkcTest, &QAction::triggered, this, [this] { AkcTestExecute(); });
    connect(AkcIP_List, &QAction::triggered, this, [this] { AkcIP_ListExecute(); });
    // Fires on Enter or when the field loses focus, so a stream is not opened for each typed
    // character.
    connect(EdtUrl, &QLineEdit::editingFinished, this, [this] { ProbeStreamSize(); });
    UpdateEnabled();
}

// The test window holds a pointer to this frame's m_zoom, so it has to be released while that
// member still exists.
TFrameVideoCnf::~TFrameVideoCnf()
{
    ReleaseGrabber();
}

// Fills the source box with the capture devices of this computer, the name as text and the device
// path as item data. It also sets m_grabber, which makes a later LoadFromCamera select the stored
// device in this list. Text that was in the box before the refill is selected again or kept as
// typed text.
void TFrameVideoCnf::CreateGrabber()
{
    m_grabber = true;
    const QString shown = CmbBoxSource->currentText();
    CmbBoxSource->clear();
    for (const TV4l2Device &d : ListCaptureDevices())
        CmbBoxSource->addItem(d.Name, d.Path);
    // Adding to an empty combo box selects its first entry. Without this reset the first device
    // found would look like the operator's choice.
    CmbBoxSource->setCurrentIndex(-1);
    if (!shown.isEmpty())
        SelectDeviceByName(shown);
}

// Selects a device by its exact, case-sensitive name. A name that is not in the list, such as that
// of an unplugged camera, is shown as edit text, so it stays visible and is not replaced by
// another device.
void TFrameVideoCnf::SelectDeviceByName(const QString &DeviceName)
{
    const int i = CmbBoxSource->findText(DeviceName);
    if (i >= 0)
        CmbBoxSource->setCurrentIndex(i);
    else
        CmbBoxSource->setEditText(DeviceName);
    DeviceChanged();
}

void TFrameVideoCnf::CmbBoxSourceChange()
{
    DeviceChanged();
}

void TFrameVideoCnf::DeviceChanged()
{
    // The chosen device's own inputs, standards and picture sizes; with no device
    // of this computer the boxes keep what they show.
    const int i = CmbBoxSource->currentIndex();
    // The box is editable, and setEditText changes the text but leaves the index on the old entry.
    // A valid index therefore proves nothing until its text is compared with the shown one.
    if (i < 0 || CmbBoxSource->itemText(i) != CmbBoxSource->currentText())
        return;
    const QString path = CmbBoxSource->itemData(i).toString();
    // Replaces the entries but keeps the shown text, even when the new device does not offer it,
    // so picking a device does not silently change a stored size or input. An empty box also stays
    // empty instead of jumping to the first new entry.
    auto refill = [](QComboBox *c, const QStringList &items) {
        const QString shown = c->currentText();
        c->clear();
        c->addItems(items);
        const int at = c->findText(shown);
        if (at >= 0)
            c->setCurrentIndex(at);
        else
            c->setEditText(shown);
    };
    const QStringList standards = ListCaptureStandards(path);
    refill(CmbBoxVideoStandard, standards);
    // The m_enabled test keeps a refill from switching this box on inside a frame that DisableAll
    // has turned off. A device that reports no standards leaves nothing to choose, so the box is
    // disabled then too.
    CmbBoxVideoStandard->setEnabled(m_enabled && RBtnAnalogCamera->isChecked() && !standards.isEmpty());
    refill(CmbBoxVideoInput, ListCaptureInputs(path));
    QStringList sizes;
    for (const QSize &size : ListCaptureSizes(path))
        sizes << VideoSizeText(size);
    refill(CmbBoxVideoSize, sizes);
}

// Opens the stream at the entered URL for a moment to learn which sizes it reports and shows them
// in entry 0 of CmbVideoSizeIP. It works from the current controls, so an unsaved URL, user name
// and password are used.
void TFrameVideoCnf::ProbeStreamSize()
{
    // Drops a probe still running for an earlier URL and restores the plain caption before any
    // early return, so sizes of the previous stream never stand beside a new URL.
    m_probe.reset();
    CmbVideoSizeIP->setItemText(0, QStringLiteral("device sizes"));
    const TCameraSettings s = ScreenSettings();
    if (s.AnalogCam || s.Url.isEmpty())
        return;
    m_probe = CreateCameraSource(s, nullptr);
    if (!m_probe)
        return;
    // The plain pointer serves as the probe's identity in the callbacks below, where it is
    // compared with m_probe before use.
    TCameraSource *probe = m_probe.get();
    connect(probe, &TCameraSource::SizesReported, this, [this, probe] {
        // A report from a probe that has since been replaced must not overwrite the caption of the
        // current one.
        if (m_probe.get() != probe)
            return;
        QStringList sizes;
        for (const QSize &size : probe->ReportedSizes())
            sizes << VideoSizeText(size);
        // A report without sizes leaves the plain caption standing. Only the text of entry 0
        // changes, so the chosen index and the value to be stored stay as they were.
        if (!sizes.isEmpty())
            CmbVideoSizeIP->setItemText(0, QStringLiteral("device sizes (%1)").arg(sizes.join(QStringLiteral(", "))));
        // Told once: the stream is not kept open.
        QMetaObject::invokeMethod(this, [this, probe] {
            // Runs from the event loop after the signal handler has returned, since resetting
            // m_probe directly would destroy the sender while it is still emitting. The check is
            // repeated because another URL may have started a new probe in between.
            if (m_probe.get() == probe)
                m_probe.reset();
        }, Qt::QueuedConnection);
    });
    // Started after the connection is made, so a report that arrives at once is not lost.
    m_probe->Start();
}

// Brings all controls in line with the chosen camera kind. It also sets m_enabled, so calling it
// is the way back from DisableAll and it must not be used merely to refresh a frame that should
// stay off.
void TFrameVideoCnf::UpdateEnabled()
{
    m_enabled = true;
    const bool analog = RBtnAnalogCamera->isChecked();
    EnableControls({RBtnAnalogCamera, RBtnIPCamera, LblVideoInput, LblVideoStandard, ChBoxZoom, LblVideoSize, EdtFps,
                    EdtJpgQuality, CmbBoxRotateVideo},
                   true);
    AkcTest->setEnabled(true);
    // The two lists are opposites: each control named in them is usable for one camera kind only.
    // The controls enabled above apply to both kinds.
    EnableControls({LblSource, CmbBoxSource, CmbBoxVideoSize, CmbBoxVideoStandard, CmbBoxVideoInput}, analog);
    EnableControls({EdtUrl, EdtConnTimeOut, EDtReceiveTimeOut, CmbVideoSizeIP}, !analog);
    // Shows one control of each pair that shares a grid cell; two visible at once would be drawn
    // over each other.
    CmbBoxVideoSize->setVisible(analog);
    CmbBoxVideoStandard->setVisible(analog);
    CmbBoxVideoInput->setVisible(analog);
    CmbVideoSizeIP->setVisible(!analog);
    EdtUserNameIP->setVisible(!analog);
    EdtPassIP->setVisible(!analog);
    EnableControls({EdtUserNameIP, EdtPassIP}, !analog);
    // These two labels serve both kinds: the row of the video standard becomes the password row
    // for an IP camera, and the row of the video input becomes the user name row.
    LblVideoStandard->setText(analog ? strtxtVideoStandard : strtxtIP_Pass);
    LblVideoInput->setText(analog ? strtxtVideoInput : strtxtIP_UserName);
    AkcIP_List->setEnabled(!analog);
}

// Turns off every widget below the frame, nested ones included. The two actions are not widgets,
// so findChildren misses them and they are switched off separately. The cleared m_enabled is also
// the value saved as "Active" when no InUse function is set.
void TFrameVideoCnf::DisableAll()
{
    m_enabled = false;
    for (QWidget *w : findChildren<QWidget *>())
        w->setEnabled(false);
    AkcTest->setEnabled(false);
    AkcIP_List->setEnabled(false);
}

// Collects the settings from the controls and not from the loaded camera, so the test window and
// the stream probe try what the operator has just entered, before it is saved.
TCameraSettings TFrameVideoCnf::ScreenSettings() const
{
    TCameraSettings s;
    s.AnalogCam = RBtnAnalogCamera->isChecked();
    s.Url = EdtUrl->text().trimmed();
    s.UserName = EdtUserNameIP->text().trimmed();
    s.Password = EdtPassIP->text().trimmed();
    s.ConnTimeOut = EdtConnTimeOut->value();
    s.ReceiveTimeOut = EDtReceiveTimeOut->value();
    // A combo box with no selection returns -1; it is raised to 0, the first entry. The rotation
    // below is treated the same way.
    s.VideoSizeIp = std::max(0, CmbVideoSizeIP->currentIndex());
    s.Fps = EdtFps->value();
    s.Rotation = std::max(0, CmbBoxRotateVideo->currentIndex());
    const int i = CmbBoxSource->currentIndex();
    // When the text matches the selected entry, its device path is used. Otherwise the text itself
    // is passed on, so a typed "/dev/video2" works as the device although no entry has that name.
    s.VideoDevice = i >= 0 && CmbBoxSource->itemText(i) == CmbBoxSource->currentText()
                        ? CmbBoxSource->itemData(i).toString()
                        : CmbBoxSource->currentText();
    s.AnalogVideoStandard = CmbBoxVideoStandard->currentText();
    s.VideoSize = CmbBoxVideoSize->currentText();
    s.VideoInput = CmbBoxVideoInput->currentText();
    return s;
}

void TFrameVideoCnf::AkcTestExecute()
{
    // An analogue camera needs its device and size.
    if (RBtnAnalogCamera->isChecked()
        && (CmbBoxSource->currentText().trimmed().isEmpty() || CmbBoxVideoSize->currentText().trimmed().isEmpty()))
        return;
    // The settings are read only when a test window has to be created; one that already exists is
    // just shown again. The window gets the address of m_zoom, so an area changed there is what
    // the zoom rows read when saving.
    if (!FormVideoTest) {
        const QSize view = PreviewSize ? PreviewSize() : QSize(320, 240);
        new TFormVideoTest(window(), ScreenSettings(), view.width(), view.height(), ChBoxZoom->isChecked(), &m_zoom);
    }
    if (FormVideoTest)
        FormVideoTest->show();
}

void TFrameVideoCnf::AkcIP_ListExecute()
{
    // Language 1 gives "pl", 3 gives "de" and every other number "en". The code is passed to the
    // started program after the start token, separated by a space.
    const int lang = ActiveLanguage();
    const QString code = lang == 1 ? QStringLiteral("pl") : lang == 3 ? QStringLiteral("de") : QStringLiteral("en");
    const QString folder = ProgramFolder ? ProgramFolder() : QCoreApplication::applicationDirPath();
    // A missing program does nothing.
    OpenFileWithShell(folder + QStringLiteral("/Vidra/Vidra"),
                      QString::fromLatin1(kCameraListStartToken) + QLatin1Char(' ') + code);
}

void TFrameVideoCnf::ReleaseGrabber()
{
    // The test window shares the zoom area: it must not outlive the frame.
    if (FormVideoTest && FormVideoTest->parentWidget() == window())
        delete FormVideoTest;
    // From here on LoadFromCamera no longer matches the stored device against the device list,
    // until CreateGrabber runs again.
    m_grabber = false;
}

// Rebuilds the save table from the camera, fills the controls from it and records the state that
// later changes are measured against. A null camera leaves the table empty, so SaveSettings has no
// rows to write for it. The order inside matters: fill the controls, select the device, then
// settle the table.
void TFrameVideoCnf::LoadFromCamera(const TOvVideo *Camera)
{
    m_save.clear();
    if (Camera) {
        using T = TOptionType;
        using R = TOptionRule;
        // The frame's index counts from 0 and the sections from 1: index 0 uses "Video1" and index
        // 11 "Video12".
        const QString sec = QStringLiteral("Video%1").arg(m_index + 1);
        // Ties one control, by object name, to a key. The held value is copied into the row, so it
        // stays what the camera had at loading even if the camera object changes or goes away. The
        // names must match the constructor's letter for letter, including "EDtReceiveTimeOut".
        auto row = [&](const char *control, const char *key, T type, R rule, QVariant held) {
            m_save.push_back({QString::fromLatin1(control), sec, QString::fromLatin1(key), type, rule,
                              [held] { return held; }});
        };
        // Makes a row for a value that has no control of its own. The current value comes from the
        // function v and not from a widget; the row's type follows the held value, Bool for a bool
        // and Integer otherwise.
        auto value = [&](const char *key, QVariant held, std::function<QVariant()> v) {
            TOptionRow r{QString(), sec, QString::fromLatin1(key), T::Integer, R::Changed, [held] { return held; }};
            r.Value = std::move(v);
            if (held.typeId() == QMetaType::Bool)
                r.Type = T::Bool;
            m_save.push_back(r);
        };
        // InUse is looked up when the function runs and not when the row is built, so it may be
        // set after loading, as AttachCameraFrames does.
        value("Active", Camera->Active, [this]() -> QVariant { return InUse ? InUse() : m_enabled; });
        row("CmbBoxSource", "VideoDevice", T::ComboText, R::Changed, Camera->VideoDevice);
        row("CmbBoxVideoStandard", "AnalogVideoStandard", T::ComboText, R::Changed, Camera->AnalogVideoStandard);
        row("CmbBoxVideoSize", "VideoSize", T::ComboText, R::Changed, Camera->VideoSize);
        row("CmbBoxVideoInput", "VideoInput", T::ComboText, R::Changed, Camera->VideoInput);
        row("EdtFps", "Fps", T::Integer, R::Changed, Camera->Fps);
        row("EdtUserNameIP", "UserNameIP", T::Scrambled, R::ChangedTrimmed, Camera->UserNameIP);
        row("EdtPassIP", "PassIP", T::Scrambled, R::ChangedTrimmed, Camera->PassIP);
        row("EdtJpgQuality", "JpegQuality", T::Integer, R::Changed, Camera->JpegQuality);
        row("CmbBoxRotateVideo", "Rotation", T::Index, R::Changed, Camera->Rotation);
        row("CmbVideoSizeIP", "VideoSize_IP", T::Index, R::Changed, Camera->VideoSizeIp);
        row("EdtUrl", "URL", T::String, R::Changed, Camera->Url);
        row("RBtnAnalogCamera", "AnalogCam", T::Bool, R::Changed, Camera->AnalogCam);
        row("EdtConnTimeOut", "ConnTimeOut", T::Integer, R::Changed, Camera->ConnTimeOut);
        row("EDtReceiveTimeOut", "ReceiveTimeOut", T::Integer, R::Changed, Camera->ReceiveTimeOut);
        row("ChBoxZoom", "ZoomActive", T::Bool, R::Changed, Camera->ZoomActive);
        value("ZoomLeft", Camera->ZoomLeft, [this]() -> QVariant { return m_zoom.Left; });
        value("ZoomRight", Camera->ZoomRight, [this]() -> QVariant { return m_zoom.Right; });
        value("ZoomTop", Camera->ZoomTop, [this]() -> QVariant { return m_zoom.Top; });
        value("ZoomBottom", Camera->ZoomBottom, [this]() -> QVariant { return m_zoom.Bottom; });
        // Mind the order: this list goes left, top, right, bottom, while the rows above go left,
        // right, top, bottom. Starting from the camera's own values makes an untouched zoom area
        // equal to the held one.
        m_zoom = {Camera->ZoomLeft, Camera->ZoomTop, Camera->ZoomRight, Camera->ZoomBottom};
        FillOptionControls(this, m_save);
        // A checked radio button of an exclusive group cannot be unchecked directly, so the switch
        // is made by whichever call passes true. With AnalogCam false the first line does it; with
        // AnalogCam true the second does.
        RBtnIPCamera->setChecked(!Camera->AnalogCam);
        RBtnAnalogCamera->setChecked(Camera->AnalogCam);
        // Comes after the fill, because choosing the device refills the standard, input and size
        // boxes and keeps the text they show. Done earlier, there would be no stored text in them
        // to keep.
        if (m_grabber)
            SelectDeviceByName(Camera->VideoDevice);
        // Has to follow every change to the controls made by loading, since it works on what they
        // show now. A control may show something other than the stored value: the fps box, for
        // instance, ends at 30, so a stored 50 appears as 30.
        m_save = frames::KeepUnshownValues(this, m_save, nullptr);
    }
    if (m_enabled)
        UpdateEnabled();
}

// Hands the table made by LoadFromCamera to the options engine, which takes the frame as a
// non-const widget, hence the cast.
void TFrameVideoCnf::SaveSettings(TConfig &Config) const
{
    SaveOptionControls(const_cast<TFrameVideoCnf *>(this), m_save, Config);
}

// ---------------------------------------------------------------------------

TFrameCamSave::TFrameCamSave(QWidget *Owner, int ScaleIndex) : QWidget(Owner)
{
    // One group per scale with a check box for each of the twelve cameras. ScaleIndex counts from
    // 0 while the heading counts from 1, so index 0 is titled as scale 1.
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    GroupBox = new QGroupBox(QStringLiteral(" Waga nr %1 ").arg(ScaleIndex + 1), this);
    GroupBox->setObjectName(QStringLiteral("GroupBox1"));
    l->addWidget(GroupBox);
    auto *g = new QHBoxLayout(GroupBox);
    g->addWidget(frames::Label(GroupBox, QStringLiteral("LblCamNbr"), QStringLiteral("Kamera nr")));
    // Names and captions count from 1, the array from 0: "ChBoxCam12" is Cameras[11].
    for (int k = 1; k <= 12; ++k) {
        QCheckBox *b = frames::Check(GroupBox, QStringLiteral("ChBoxCam%1").arg(k), QString::number(k));
        Cameras[size_t(k - 1)] = b;
        g->addWidget(b);
    }
    g->addStretch(1);
}

// ---------------------------------------------------------------------------

TFrameOprAnpr::TFrameOprAnpr(QWidget *Owner) : QWidget(Owner)
{
    using frames::Check;
    using frames::Combo;
    using frames::Label;
    using frames::Spin;
    auto *l = new QVBoxLayout(this);
    auto *general = new QGroupBox(QStringLiteral(" Ogólne"), this);
    general->setObjectName(QStringLiteral("gbAnprGeneral"));
    auto *gg = new QGridLayout(general);
    // One row counter for the whole general group. The lambda below advances it by reference, and
    // the lines that place check boxes directly must advance it themselves.
    int r = 0;
    // Puts a caption and its control on one row. The control must already have its parent, because
    // the caption is created under the same one.
    auto pair = [&](QGridLayout *g, const QString &caption, QWidget *w) {
        g->addWidget(Label(w->parentWidget(), QString(), caption), r, 0);
        g->addWidget(w, r++, 1);
    };
    chbAnprEnabled = Check(general, QStringLiteral("chbAnprEnabled"), QStringLiteral("Obsługa ANPR"));
    gg->addWidget(chbAnprEnabled, r++, 0, 1, 2);
    cmbAnprScaleIdx = Combo(general, QStringLiteral("cmbAnprScaleIdx"),
                            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                             QStringLiteral("5")});
    pair(gg, QStringLiteral("Nr wagi"), cmbAnprScaleIdx);
    seAnprInterval = Spin(general, QStringLiteral("seAnprInterval"), 300, 5000, 1000);
    pair(gg, QStringLiteral("Interwał zdjęć [ms]"), seAnprInterval);
    seAnprPhotos = Spin(general, QStringLiteral("seAnprPhotos"), 1, 20, 5);
    pair(gg, QStringLiteral("Ilość zdjęć"), seAnprPhotos);
    seAnprStart = Spin(general, QStringLiteral("seAnprStart"), 0, 5000, 1000);
    pair(gg, QStringLiteral("Start [ms]"), seAnprStart);
    cmbAnprProcesStart = Combo(general, QStringLiteral("cmbAnprProcesStart"),
                               {QStringLiteral("PO WJEŹDZIE NA WAGĘ"), QStringLiteral("PO OKREŚLENIU KAMERY")});
    pair(gg, QStringLiteral("Start procesu"), cmbAnprProcesStart);
    cmbAnprWgtKind = Combo(general, QStringLiteral("cmbAnprWgtKind"), {QStringLiteral("PIERWSZE"), QStringLiteral("POJEDYNCZE")});
    pair(gg, QStringLiteral("Rodzaj ważenia"), cmbAnprWgtKind);
    cmbAnprLprType = Combo(general, QStringLiteral("cmbAnprLprType"), {QStringLiteral("(A)"), QStringLiteral("(N)")});
    pair(gg, QStringLiteral("Typ rozpoznawania"), cmbAnprLprType);
    chbAnprWgtWhneNoRecognize = Check(general, QStringLiteral("chbAnprWgtWhneNoRecognize"),
                                      QStringLiteral("Wykonaj ważenie gdy nie rozpoznano rejestracji"));
    gg->addWidget(chbAnprWgtWhneNoRecognize, r++, 0, 1, 2);
    chbAnprLevenstin = Check(general, QStringLiteral("chbAnprLevenstin"),
                             QStringLiteral("Łączenie ważeń przy różnicy w rozpoznaniu"));
    seAnprLevenstin = Spin(general, QStringLiteral("seAnprLevenstin"), 1, 4, 1);
    // The check box and its number share a row, so the counter moves on only with the second of
    // them. The log folder below follows the same pattern.
    gg->addWidget(chbAnprLevenstin, r, 0);
    gg->addWidget(seAnprLevenstin, r++, 1);
    chbAnprFolderLogs = Check(general, QStringLiteral("chbAnprFolderLogs"), QStringLiteral("Logowanie"));
    edtAnprLogFolder = new QLineEdit(general);
    edtAnprLogFolder->setObjectName(QStringLiteral("edtAnprLogFolder"));
    gg->addWidget(chbAnprFolderLogs, r, 0);
    gg->addWidget(edtAnprLogFolder, r++, 1);
    l->addWidget(general);

    auto *folder = new QGroupBox(QStringLiteral(" Folder roboczy na zdjęcia "), this);
    folder->setObjectName(QStringLiteral("gbAnprFolder"));
    auto *fl = new QHBoxLayout(folder);
    rbAnprFolderDefault = new QRadioButton(QStringLiteral("Folder domyślny"), folder);
    rbAnprFolderDefault->setObjectName(QStringLiteral("rbAnprFolderDefault"));
    rbAnprFolderDefault->setChecked(true);
    rbAnprFolderCustom = new QRadioButton(QStringLiteral("Inny"), folder);
    rbAnprFolderCustom->setObjectName(QStringLiteral("rbAnprFolderCustom"));
    edtAnprDirectoryCustom = new QLineEdit(folder);
    edtAnprDirectoryCustom->setObjectName(QStringLiteral("edtAnprDirectoryCustom"));
    fl->addWidget(rbAnprFolderDefault);
    fl->addWidget(rbAnprFolderCustom);
    fl->addWidget(edtAnprDirectoryCustom, 1);
    l->addWidget(folder);

    auto *cams = new QGroupBox(QStringLiteral(" Ustawienia kamer "), this);
    cams->setObjectName(QStringLiteral("gbAnprCameras"));
    auto *cg = new QGridLayout(cams);
    // The leading dashes make the index equal to the camera number: index 0 is no camera and index
    // 3 is camera 3. The scale box above has no such entry, so its index 0 is scale 1.
    QStringList numbers{QStringLiteral("- - -")};
    for (int k = 1; k <= 12; ++k)
        numbers << QString::number(k);
    // The order of these headings must match the order in which the controls of a camera row are
    // added below. The texts hold Polish letters, hence the conversion from UTF-8.
    const char *heads[] = {"Nr kamery", "Nr wejścia", "Logika styku", "Kierunek", "Domyślna"};
    for (int c = 0; c < 5; ++c)
        cg->addWidget(Label(cams, QString(), QString::fromUtf8(heads[c])), 0, c);
    // The camera number doubles as the grid row: row 0 holds the headings, rows 1 and 2 the
    // cameras, and row 3 is left for the camera selection line.
    for (int cam = 1; cam <= 2; ++cam) {
        const QString n = QString::number(cam);
        auto *nr = Combo(cams, QStringLiteral("cmbAnprCam%1Nr").arg(n), numbers);
        auto *in = Combo(cams, QStringLiteral("cmbAnprCam%1Input").arg(n), frames::ChannelItems());
        auto *logic = Combo(cams, QStringLiteral("cmbAnprCam%1Logic").arg(n), {QStringLiteral("NC"), QStringLiteral("NO")});
        auto *kind = Combo(cams, QStringLiteral("cmbAnprCam%1WgtKind").arg(n),
                           {QStringLiteral("- - -"), QStringLiteral("WJAZD/PIERWSZE"), QStringLiteral("WYJAZD/DRUGIE")});
        auto *def = Check(cams, QStringLiteral("chbAnprCam%1Default").arg(n), QString());
        int c = 0;
        for (QWidget *w : std::initializer_list<QWidget *>{nr, in, logic, kind, def})
            cg->addWidget(w, cam, c++);
        (cam == 1 ? cmbAnprCam1Nr : cmbAnprCam2Nr) = nr;
        (cam == 1 ? cmbAnprCam1Input : cmbAnprCam2Input) = in;
        (cam == 1 ? cmbAnprCam1Logic : cmbAnprCam2Logic) = logic;
        (cam == 1 ? cmbAnprCam1WgtKind : cmbAnprCam2WgtKind) = kind;
        (cam == 1 ? chbAnprCam1Default : chbAnprCam2Default) = def;
        // Uses clicked and not toggled: setChecked does not emit clicked, so clearing the other
        // box in the handler does not call the handler again.
        connect(def, &QCheckBox::clicked, this, [this, def] { chbAnprCam1DefaultClick(def); });
    }
    cmbAnprCameraSelectKind = Combo(cams, QStringLiteral("cmbAnprCameraSelectKind"),
                                    {QStringLiteral("przed wjazdem na wagę"), QStringLiteral("po wjeździe na wagę")});
    cg->addWidget(Label(cams, QString(), QStringLiteral("Automatyczny wybór kamery")), 3, 0, 1, 2);
    cg->addWidget(cmbAnprCameraSelectKind, 3, 2, 1, 3);
    l->addWidget(cams);
    l->addStretch(1);
}

// Serves both default boxes and lets a click leave at most one checked. Unchecking a box returns
// early and does not check the other, so having no default camera is allowed.
void TFrameOprAnpr::chbAnprCam1DefaultClick(QCheckBox *Clicked)
{
    if (!Clicked || !Clicked->isChecked())
        return;
    (Clicked == chbAnprCam1Default ? chbAnprCam2Default : chbAnprCam1Default)->setChecked(false);
}

// ---------------------------------------------------------------------------

void AttachCameraFrames(TFormOptions &Form, TWeightOpt *Options)
{
    // These controls are looked up by name and may be absent. Without the amount box no camera
    // counts as in use; without the size boxes the preview falls back to 320 by 240.
    auto *amount = Form.findChild<QComboBox *>(QStringLiteral("CmbBoxCameraAmount"));
    auto *width = Form.findChild<QSpinBox *>(QStringLiteral("EdtCameraW"));
    auto *height = Form.findChild<QSpinBox *>(QStringLiteral("EdtCameraH"));
    std::vector<QPointer<TFrameVideoCnf>> cameras;
    for (int k = 1; k <= 12; ++k) {
        // A form without one of the panels simply has no frame for that camera, and the numbering
        // of the others does not shift.
        auto *panel = Form.findChild<QWidget *>(QStringLiteral("PnlCamParent%1").arg(k));
        if (!panel)
            continue;
        auto *frame = new TFrameVideoCnf(&Form, QStringLiteral("FrameVideoCnf%1").arg(k), panel, k - 1);
        // Must precede LoadFromCamera: it fills the device list and sets the flag without which
        // the stored device would not be looked up in that list.
        frame->CreateGrabber();
        frame->LoadFromCamera(Options ? Options->Cameras[size_t(k - 1)].get() : nullptr);
        // The index of the amount box is read as the number of cameras: at index 3, cameras 1 to 3
        // are in use and camera 4 is not; at index 0 none is. The QPointer turns null when the box
        // is destroyed, and the answer is then false.
        frame->InUse = [amount = QPointer<QComboBox>(amount), k] { return amount && k <= amount->currentIndex(); };
        frame->PreviewSize = [w = QPointer<QSpinBox>(width), h = QPointer<QSpinBox>(height)] {
            return QSize(w ? w->value() : 320, h ? h->value() : 240);
        };
        // The form runs these callbacks with the configuration to write to. The guarded pointer
        // makes the callback do nothing once the frame has been destroyed.
        Form.FrameSaves.push_back([f = QPointer<TFrameVideoCnf>(frame)](TConfig &c) {
            if (f)
                f->SaveSettings(c);
        });
        cameras.push_back(frame);
    }
    // The frames follow the camera switch and the chosen number of cameras.
    Form.ChBoxCameraClick();
    // Applies the same counting rule as each frame's InUse, but for the form as a whole. A
    // function that is already set is left in place.
    if (amount && !cameras.empty() && !Form.CameraInUse)
        Form.CameraInUse = [amount = QPointer<QComboBox>(amount)](int k) { return amount && k <= amount->currentIndex(); };

    if (auto *host = Form.findChild<QWidget *>(QStringLiteral("PnlCam3"))) {
        for (int n = 0; n < TWeightOpt::ScaleCount; ++n) {
            auto *frame = new TFrameCamSave(host, n);
            // The object names count from 0, "FrameCamSave0" being the first scale, unlike the
            // heading inside the frame. The name is set before FillFrameControls receives the
            // frame.
            frame->setObjectName(QStringLiteral("FrameCamSave%1").arg(n));
            if (host->layout())
                host->layout()->addWidget(frame);
            Form.FillFrameControls(frame);
        }
        // Only a box layout has addStretch; with another kind of layout, or none, the cast gives
        // null and the step is skipped.
        if (auto *l = qobject_cast<QBoxLayout *>(host->layout()))
            l->addStretch(1);
    }
    for (int n = 1; n <= 2; ++n)
        if (auto *host = Form.findChild<QWidget *>(QStringLiteral("pnlAnpr%1").arg(n))) {
            // The panel is the Qt parent and owns the frame, so nothing here has to delete it.
            auto *frame = new TFrameOprAnpr(host);
            frame->setObjectName(QStringLiteral("FrameOprAnpr%1").arg(n));
            if (host->layout())
                host->layout()->addWidget(frame);
        }
}
