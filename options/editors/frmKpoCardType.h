#pragma once
// The small editor of a waste transfer card type: its name and description.
// Ok stores the type through the users module and closes only when the database
// took it; a name with no character at all is refused with a warning.
#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

class TFormKPO_CardType : public QDialog
{
    Q_OBJECT
public:
    // A new type.
    explicit TFormKPO_CardType(QWidget *Owner);
    // An existing one.
    static TFormKPO_CardType *CreateForEdit(QWidget *Owner, const QString &Name, const QString &Description, int Id);
    ~TFormKPO_CardType() override;

    // The page's calling order: one editor at a time, shown modally, freed when it
    // closes; true when the type was stored.
    static bool ExecuteForAdd(QWidget *Owner);
    static bool ExecuteForEdit(QWidget *Owner, const QString &Name, const QString &Description, int Id);

    void AkcAddOkExecute();
    int TypeId() const { return m_id; }

    QLabel *LblInfoForm = nullptr;
    QLabel *LblName = nullptr;
    QLineEdit *EdtName = nullptr;
    QLineEdit *EdtOpis = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;
    QAction *AkcAddOk = nullptr;
    QAction *AkcCancel = nullptr;

private:
    int m_id = 0;
};

// The open card-type editor; empty while none is open.
extern TFormKPO_CardType *FormKPO_CardType;
