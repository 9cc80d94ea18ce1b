#pragma once
// The editor of the lists an LCD terminal offers the driver: per table (customers,
// the dictionary tables in use) the entries that go to the terminals, under which
// terminal name and number and in which order, and the upload of the complete list
// to every active terminal. The stored list is the database's TERMINAL_LISTA.
//
// One at a time (FormSendPrdToDade), modal; it frees itself when closed.

#include <QDialog>

#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTreeWidget;
class TDbTransaction;
class TWeightOpt;

// A source entry of the chosen table (the left list).
struct TPrdItem
{
    int ID = 0;
    QString KOD;
    QString WARTOSC;
    QString numer_produktu;
    int ID_ODPADU = 0;
};

// A stored terminal list row of the chosen table (the right list).
struct TTerItem
{
    int ID = 0;
    int id_tab1 = 0;
    QString Name;
    QString Number;
    int Position = 0;
    int WasteId = 0;
};

struct TTerminalTable
{
    int Id = 0;
    QString Title;
};

class TFormSendPrdToDade : public QDialog
{
    Q_OBJECT
public:
    // tableId: 1 customers, 2..12 dictionary tables one to eleven; preselected.
    TFormSendPrdToDade(QWidget *owner, TWeightOpt *options, int tableId);
    ~TFormSendPrdToDade() override;

    QComboBox *cmbTable;
    QTreeWidget *TreeView;
    QTreeWidget *TreeViewTer;
    QLineEdit *EdtTerName;
    QSpinBox *seNumber;
    QAction *AkcAdd, *AkcRemove, *AkcUp, *AkcDown, *AkcPRefresh, *AkcRefresh, *AkcChangeName, *actAutoNum,
        *actDefaultNames, *AkcSend, *AkcClose;

    // Questions and warnings (default: the shared message boxes).
    std::function<bool(const QString &)> Ask;
    std::function<void(const QString &)> Warn;

    // Trimmed; short: Polish letters replaced by plain ones and cut to 14
    // characters (STX 4000), otherwise cut to 255.
    static QString NormalizeTerminalName(const QString &text, bool shortName);
    void FillTableCombo(int tableId);
    int GetSelectedTable() const;
    // KOD for a waste entry, else WARTOSC; empty when the id is not in the left list.
    QString GetDefaultName(int sourceId) const;
    int WindowKind() const { return m_kind; }
    const std::vector<TPrdItem> &SourceItems() const { return m_prd; }
    const std::vector<TTerItem> &TerminalItems() const { return m_ter; }

    void cmbTableChange();
    void AkcPRefreshExecute();
    void AkcRefreshExecute();
    void AkcAddExecute();
    void AkcRemoveExecute();
    void AkcChangeNameExecute();
    void actAutoNumExecute();
    void actDefaultNamesExecute();
    void AkcUpExecute();
    void AkcDownExecute();
    void AkcSendExecute();
    // Selects the right-list rows of these ids (and nothing else).
    void SelectTerminalRows(const QList<int> &ids);

    // Creates the one window, shows it modally and frees it.
    static void ShowModalOnce(QWidget *owner, TWeightOpt *options, int tableId);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void TreeViewTerChange();
    void move(bool up);
    QList<int> selectedTerminalIds() const;
    bool shortNames() const { return m_kind == 2; }

    TWeightOpt *m_options;
    int m_kind = 0;
    std::vector<TTerminalTable> m_tables;
    std::vector<TPrdItem> m_prd;
    std::vector<TTerItem> m_ter;
    TDbTransaction *TransPrdToDade;
    TDbTransaction *TransTer;
};

extern TFormSendPrdToDade *FormSendPrdToDade;
