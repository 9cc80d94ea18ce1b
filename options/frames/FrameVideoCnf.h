#pragma once
// The camera frames of the settings window. One TFrameVideoCnf per camera
// (PnlCamParent1..12): an analogue camera on a capture device of this computer
// or an IP camera with its address, time-outs and login; "Test" opens the
// camera test window with the values on screen, the camera list button starts
// the camera command list program. One TFrameCamSave per scale (on PnlCam3):
// which cameras photograph a weighing on that scale (the window saves those
// boxes). Two TFrameOprAnpr on the plate-recognition page (pnlAnpr1..2).
//
// A camera frame shows its camera's section Video<n> and writes the keys that
// changed at OK; a stored device, input, standard or size this computer does
// not list is still shown (the boxes are editable) and kept.

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

#include "core/vykCompanions.h"
#include "devices/CameraSource.h"
#include "devices/frmVideoTest.h"
#include "options/OptionsSaveEngine.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TConfig;
class TFormOptions;
class TOvVideo;
class TWeightOpt;

class TFrameVideoCnf : public QWidget
{
    Q_OBJECT
public:
    // Camera index 0..11; the frame fills the parent panel.
    TFrameVideoCnf(QWidget *Owner, const QString &Name, QWidget *Parent, int CameraIndex);
    ~TFrameVideoCnf() override;

    // The capture devices of this computer into the source box.
    void CreateGrabber();
    void SelectDeviceByName(const QString &DeviceName);
    // Shows the camera's stored values (none: the design values), then the rule.
    void LoadFromCamera(const TOvVideo *Camera);
    // The keys of Video<n> that differ from the held values.
    void SaveSettings(TConfig &Config) const;

    void UpdateEnabled();
    void DisableAll();
    void CmbBoxSourceChange();
    void DeviceChanged();
    void AkcTestExecute();
    void AkcIP_ListExecute();
    void ReleaseGrabber();
    // An IP camera: opens its stream in the background (the window goes on) and
    // shows the size it sends with the "device sizes" entry of the size list.
    void ProbeStreamSize();

    bool IsEnabled() const { return m_enabled; }
    TZoomArea &ZoomArea() { return m_zoom; }
    // The settings the test window gets: the values on screen.
    TCameraSettings ScreenSettings() const;

    // Window hooks: whether the camera counts as in use at the save (default:
    // the frame is enabled), the preview size of the camera page, and where the
    // camera list program lies (default: the program's folder).
    std::function<bool()> InUse;
    std::function<QSize()> PreviewSize;
    static std::function<QString()> ProgramFolder;

    QRadioButton *RBtnAnalogCamera = nullptr, *RBtnIPCamera = nullptr;
    QLabel *LblSource = nullptr, *LblVideoSize = nullptr, *LblVideoInput = nullptr, *LblVideoStandard = nullptr;
    QComboBox *CmbBoxSource = nullptr, *CmbBoxVideoSize = nullptr, *CmbBoxVideoInput = nullptr,
              *CmbBoxVideoStandard = nullptr;
    QLineEdit *EdtUrl = nullptr;
    QSpinBox *EdtConnTimeOut = nullptr, *EDtReceiveTimeOut = nullptr;
    QComboBox *CmbVideoSizeIP = nullptr;
    QLineEdit *EdtUserNameIP = nullptr, *EdtPassIP = nullptr;
    QSpinBox *EdtFps = nullptr, *EdtJpgQuality = nullptr;
    QComboBox *CmbBoxRotateVideo = nullptr;
    QCheckBox *ChBoxZoom = nullptr;
    QAction *AkcTest = nullptr, *AkcIP_List = nullptr;
    QToolButton *BtnTest = nullptr, *BtnIP_List = nullptr;

private:
    int m_index = 0;
    bool m_enabled = true;
    bool m_grabber = false;
    TZoomArea m_zoom{0, 0, 0, 0};
    TOptionTable m_save;
    std::unique_ptr<TCameraSource> m_probe;
};

class TFrameCamSave : public QWidget
{
    Q_OBJECT
public:
    // Scale index 0..4: the group reads " Waga nr <index + 1> ".
    TFrameCamSave(QWidget *Owner, int ScaleIndex);

    QGroupBox *GroupBox = nullptr;
    std::array<QCheckBox *, 12> Cameras{}; // ChBoxCam1..12, in camera order
};

class TFrameOprAnpr : public QWidget
{
    Q_OBJECT
public:
    explicit TFrameOprAnpr(QWidget *Owner);

    // Ticking one "Domyślna" unticks the other.
    void chbAnprCam1DefaultClick(QCheckBox *Clicked);

    QCheckBox *chbAnprEnabled = nullptr;
    QComboBox *cmbAnprScaleIdx = nullptr, *cmbAnprProcesStart = nullptr, *cmbAnprWgtKind = nullptr,
              *cmbAnprLprType = nullptr, *cmbAnprCameraSelectKind = nullptr;
    QSpinBox *seAnprInterval = nullptr, *seAnprPhotos = nullptr, *seAnprStart = nullptr, *seAnprLevenstin = nullptr;
    QCheckBox *chbAnprWgtWhneNoRecognize = nullptr, *chbAnprLevenstin = nullptr, *chbAnprFolderLogs = nullptr;
    QLineEdit *edtAnprLogFolder = nullptr, *edtAnprDirectoryCustom = nullptr;
    QRadioButton *rbAnprFolderDefault = nullptr, *rbAnprFolderCustom = nullptr;
    QComboBox *cmbAnprCam1Nr = nullptr, *cmbAnprCam2Nr = nullptr, *cmbAnprCam1Input = nullptr,
              *cmbAnprCam2Input = nullptr, *cmbAnprCam1Logic = nullptr, *cmbAnprCam2Logic = nullptr,
              *cmbAnprCam1WgtKind = nullptr, *cmbAnprCam2WgtKind = nullptr;
    QCheckBox *chbAnprCam1Default = nullptr, *chbAnprCam2Default = nullptr;
};

void AttachCameraFrames(TFormOptions &Form, TWeightOpt *Options);
