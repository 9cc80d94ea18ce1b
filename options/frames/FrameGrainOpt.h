#pragma once
// One grain analyser of the station in the settings window: its name, whether
// it is in use, and how its results arrive: files in a folder ("AGRO-SCAN
// (folder)") or a data server over TCP ("FSA Data Server"). The frame copies
// itself into its analyser record only when the settings are saved; the grain
// manager then stores every analyser.
//
// AttachGrainFrames puts one tab per analyser of the station's grain manager
// on pgcGrain (the export page's "Analiza ziarna" tab), with the actions that add
// ("Nowy analizator"), delete (marked, deleted by the save) and move analysers;
// the tab order is the analysers' order. The analysers are stored at OK.

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class TFormOptions;
class TGrainOptItem;
class TWeightOpt;

class TFrameGrainOpt : public QWidget
{
    Q_OBJECT
public:
    explicit TFrameGrainOpt(QWidget *Parent = nullptr);

    // Keeps the analyser (none: nothing to show or store) and shows it.
    void SetItem(TGrainOptItem *Item);
    TGrainOptItem *Item() const { return m_item; }
    // The analyser takes what the frame shows and the position (from 1).
    void StoreToItem(int Position);
    void cmbGrainProcessTypeChange();

    // The folder chooser (default: the system's folder dialog); an empty
    // answer leaves the folder as it is.
    std::function<QString(const QString &Caption, const QString &Current)> ChooseFolder;

    QLineEdit *edtName = nullptr;
    QCheckBox *chbIsActive = nullptr;
    QComboBox *cmbGrainProcessType = nullptr;
    QStackedWidget *pcGrainKind = nullptr;
    QLineEdit *edtFolder1Path = nullptr;
    QToolButton *btnFolder1Path = nullptr;
    QLineEdit *edtFSA_IP = nullptr, *edtFSA_Port = nullptr;

private:
    TGrainOptItem *m_item = nullptr; // not owned
};

void AttachGrainFrames(TFormOptions &Form, TWeightOpt *Options);
class QTabWidget;
QTabWidget *GrainTabs(TFormOptions &Form);
