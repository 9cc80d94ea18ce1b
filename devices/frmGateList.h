#pragma once
// "BRAMA": the gate log. Vehicle passages of a period, filtered by a part of the
// plate and the passage type, with the photos of the selected passage on the
// right. Created by the main window's gate action, kept in FormGateList and
// shown modally; it frees itself when closed.

#include <QDialog>
#include <QStringList>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class QTimeEdit;
class QTimer;
class TFormStorage;
class TGridSaveColumnHelper;

class TFormGateList : public QDialog
{
    Q_OBJECT
public:
    // GatePhotoFolder: the station's KONFIGURACJA key GATE_PHOTO_FOLDER.
    TFormGateList(QWidget *Owner, const QString &GatePhotoFolder);
    ~TFormGateList() override;

    QAction *AkcExit;
    QAction *AkcFirst;
    QAction *AkcPrevious;
    QAction *AkcNext;
    QAction *AkcLast;
    QAction *AkcReload;
    QAction *AkcFind;
    QWidget *PnlSearch;
    QLineEdit *EdtSearch;
    QDateEdit *dtpDateStart;
    QTimeEdit *dtpTimeStart;
    QDateEdit *dtpDateStop;
    QTimeEdit *dtpTimeStop;
    QComboBox *cmbGateType;
    QTableView *Grid;
    QCheckBox *chbChBoxShowImg;
    QLabel *imgPhoto1;
    QTimer *TimerSearch;
    TFormStorage *FormStorage;

    QStringList PhotoFiles() const { return m_photos; }
    // Opens the picture viewer over the photos (a click on the picture).
    std::function<void(const QStringList &Files)> OpenViewer;

public Q_SLOTS:
    void AkcReloadExecute();
    void AkcFindExecute();
    void ShowGatePhoto();
    void ImgPhotoClick();

protected:
    void showEvent(QShowEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void moveRow(int Delta);

    QString m_photoFolder;
    QStringList m_photos;
    std::unique_ptr<TGridSaveColumnHelper> m_columns;
    bool m_shown = false;
};

extern TFormGateList *FormGateList;
