#pragma once
// The two small windows of a container weighing: the container's code and name asked
// before a weighing of the container weighing type (TFormBoxEdit in its container
// mode; nothing is stored there), and after the store whether the container was
// taken by the customer or returned (TFormBoxTakenRemove).
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TWeightOpt;

class TFormBoxEdit : public QDialog
{
    Q_OBJECT
public:
    // The container of a weighing; the code and name start with the given ones.
    static TFormBoxEdit *CreateForContainer(QWidget *Owner, TWeightOpt *Options, const QString &Code = QString(),
                                            const QString &Name = QString());
    // OK: both the code and the name are needed (the container is found by its code).
    void AkcAddContainerExecute();
    QString Code() const;
    QString Name() const;

    QLabel *LblCode = nullptr;
    QLabel *LblName = nullptr;
    QLineEdit *EdtCode = nullptr;
    QLineEdit *EdtName = nullptr;
    QPushButton *BtnOk = nullptr;

private:
    explicit TFormBoxEdit(QWidget *Owner);
};

class TFormBoxTakenRemove : public QDialog
{
    Q_OBJECT
public:
    explicit TFormBoxTakenRemove(QWidget *Owner);
    // Taken (1) or returned (0), as chosen at OK.
    bool Taken() const { return m_taken; }
    void AkcOkExecute();

    QRadioButton *rbTaken = nullptr;
    QRadioButton *rbRemove = nullptr;
    QPushButton *BtnOk = nullptr;

private:
    void showChoice();
    bool m_taken = false;
};
