#pragma once
// The edit window of one stored weighing: an open first weighing, a completed
// entry/exit weighing or a single weighing. Page one holds the vehicle, the own
// enterprise, the weighing type, the declared net, the dates and the masses; page
// two the customer, the dictionary values, the info fields, the weighing number and
// the density. What the operator may change follows the rights (the date, mass and
// number rights, each also switched on by the station) and the kind of the weighing.
//
// OK asks, checks the plate, trims the info texts, rounds the masses to the scale
// division (refusing once with the rounded value), validates the record, asks about
// missing customer statements, and writes the weighing back through the list's data
// module. A write the database refuses is shown and the window stays open with
// everything typed; only a stored edit closes it with Accepted.
//
// At most one window exists (FormWeightListEdit); it frees itself when closed.

#include <QDialog>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/vykPlatform.h"

class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTimeEdit;
class QComboBox;
class QAction;
class TCardRec;
class TFrameExt;
class TWeighingSingleItem;
class TFrameCmpList;
class TFrameWLstEdit;
class TFrameWLstInfo;
class TModuleWeighList;
class TWeighingItem;
class TWeightOpt;
class TWgtTypeList;

class TFormWeightListEdit : public QDialog
{
    Q_OBJECT
public:
    // Module: the program's list module (ModuleWeighList) unless given.
    TFormWeightListEdit(QWidget *Owner, bool CustomerCodeOnly, TWeightOpt *Options, int WeighingId,
                        TModuleWeighList *Module = nullptr);
    ~TFormWeightListEdit() override;

    TWeighingItem *GetWeighingItem() const;
    // The edited weighing's scale (NR_WAGI), 0 without a weighing.
    int GetScaleNumber() const;
    int GetDividerIndex() const { return 0; }

    // What the operator may change (rights and station settings).
    bool DateEditAllowed = false;
    bool MassEditAllowed = false;
    bool NumberEditAllowed = false;

    // Page one.
    QTabBar *TabSet1;
    QStackedWidget *Pages;
    QLabel *LblKindOfWeight, *LblCarNbr, *lblTrailerNbr, *LblBrutto, *LblTara, *LblNetto, *LblNettoValue;
    QLabel *LblDateIn, *LblDateOut;
    QComboBox *CmbWgtType;
    QLineEdit *EdtCarNbr, *EdtTrailer;
    QDoubleSpinBox *seDeclMass, *EdtBrutto, *EdtTara;
    QDateEdit *dtpDateIn, *dtpDateOut;
    QTimeEdit *dtpTimeIn, *dtpTimeOut;
    TFrameCmpList *FrameCmpLst1 = nullptr;
    // Page two.
    QLabel *LblCustomer;
    QPlainTextEdit *MCustomer;
    int CustomerTag = 0; // the chosen customer id (the memo's tag)
    QPushButton *BtnChangeCustomer;
    std::array<TFrameWLstEdit *, 11> FrameTab{};
    std::array<TFrameWLstInfo *, 8> FrameInfo{};
    QLineEdit *edtWgtNbr;
    QDoubleSpinBox *seDensity;
    QLabel *lblVolumeValue;
    QPushButton *BtnOK, *BtnCancel;
    // The data set (card) copy and the side panel with the packaging and dirt pages.
    QPushButton *BitBtn1;
    QAction *actAssemblyList, *AkcOpak;
    QWidget *PnlExt = nullptr;
    TFrameExt *FrameExt = nullptr;

    void ShowWeighing();
    void ShowPart(int PartIndex);
    void StorePart(int PartIndex);
    // Save: true when the weighing was written and the window accepted.
    bool AkcOkExecute();
    void AkcCustomerExecute();
    void AkcTabExecute(int Tab);
    // Picks a data set (card) and copies it into the weighing and its first part.
    void actAssemblyListExecute();
    // The card's vehicle, customer, the values of the dictionaries and info fields the
    // part uses, each into its own field; page two shows them.
    void CopyCardToWeighing(const TCardRec &Card);
    // The packaging of the part (Ctrl+O), with the side panel's packaging page.
    void AkcOpakExecute();
    // The card chooser: the chosen card's id, 0 when none was chosen (tests replace it).
    static std::function<int(QWidget *Owner, TWeightOpt *Options)> &CardChooser();
    // The checks of the plate edit by the scale kind letter (empty: accepted).
    static QString CheckCarNumber(const QString &ScaleKind, const QString &TrimmedPlate);
    // The info texts as OK keeps them: trimmed, info one at most 500 characters,
    // the others 250, trimmed again.
    static QString TrimInfo(int Info, const QString &Text);

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TWeightOpt *m_options;
    TModuleWeighList *m_module;
    bool m_codeOnly;
    std::vector<std::unique_ptr<TWeighingItem>> m_weighings;
    std::unique_ptr<TWgtTypeList> m_types;
    bool m_loadingDensity = false;

    void buildUi();
    void buildSidePanel();
    void bindSidePanel(TWeighingSingleItem *Part);
    void computeRights();
    void tabChosen(int Tab, int Id, const QString &Value, int WasteId, double Density, int ParentId,
                   const QString &ParentValue);
    void afterTabChange(int Tab);
    void massChanged();
    void densityChanged();
    void focusField(int FieldCode);
    double unitPerKg() const;
    double kgPerUnit() const;
};

extern QPointer<TFormWeightListEdit> FormWeightListEdit;

// The packaging window of the stock library over one part (containers in the
// station's container mode), and the refresh of the side panel's packaging page;
// unset, Ctrl+O does nothing.
struct TWeighListEditBoxWindow
{
    std::function<bool(QWidget *Owner, TWeightOpt *Options, bool Containers, TWeighingSingleItem &Part)> Show;
    std::function<void(QWidget *PackageFrame, TWeighingSingleItem *Part)> ShowWeighing;
};
TWeighListEditBoxWindow &WeighListEditBoxWindow();

// What the list's edit command runs: the window over the weighing, modal; true when
// the edit was stored.
bool EditStoredWeighing(QWidget *Owner, int WeighingId, TWeightOpt *Options, TModuleWeighList *Module = nullptr);
