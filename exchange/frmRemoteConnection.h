#pragma once
// The registration of a new remote scale server: a name, the scale it serves and
// its port, for the computer named in the settings window. The name must be given
// and be new, the port free, and the station must not serve that scale already;
// each refusal is a warning and the window stays open. A registration stored
// closes the window with OK.

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TFormRemoteConnection : public QDialog
{
    Q_OBJECT
public:
    TFormRemoteConnection(QWidget *Owner, const QString &StationName);
    ~TFormRemoteConnection() override;

    void AkcOkExecute();
    void AkcCancelExecute();
    int ScaleIndex() const { return m_scaleIndex; }
    QString StationName() const { return m_stationName; }

    QLabel *LblInfoForm = nullptr;
    QLineEdit *EdtName = nullptr;
    QRadioButton *RBtn[5] = {};
    QSpinBox *EdtPort = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancel = nullptr;
    QAction *AkcOk = nullptr;
    QAction *AkcCancel = nullptr;

private:
    QString m_stationName;
    int m_scaleIndex = 0;
};

// The open registration window; empty while none is open.
extern TFormRemoteConnection *FormRemoteConnection;

// Opens the window (one at a time) for the station modally; true when a server was
// registered.
bool ExecuteRemoteConnection(QWidget *Owner, const QString &StationName);
