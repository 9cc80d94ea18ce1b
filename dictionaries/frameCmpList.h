#pragma once
// The choice of the station's own enterprise a weighing is made for: a bold label
// "WAŻENIE DLA" and a drop-down list with one line per enterprise ("name, address,
// postcode"). The list the frame loads is shared by every frame (CompanyList), its
// positions equal the drop-down list's; the station's default enterprise (CmpId of
// the station options) is preselected.

#include <QFrame>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class TWeightOpt;

struct TCmpRec
{
    QString Text;
    int Id = 0;
    int Position = 0;
};

// The enterprises as the most recently created frame loaded them.
std::vector<TCmpRec> &CompanyList();

class TFrameCmpList : public QFrame
{
    Q_OBJECT
public:
    TFrameCmpList(QWidget *Owner, QWidget *Parent, const QString &Name, TWeightOpt *Options);
    // The compact form: no label, the list across the whole frame.
    static TFrameCmpList *CreateCompact(QWidget *Owner, QWidget *Parent, const QString &Name, TWeightOpt *Options);

    QLabel *LblCmp = nullptr;
    QComboBox *CmbBoxCmp = nullptr;
    // Called with the list and the key on Enter in the list.
    std::function<void(QObject *Sender, int &Key)> OnEnterKey;

    void LoadCompanies();
    int GetSelectedCompanyId() const;
    void SelectCompany(int Id);
    void EnableChoice();
    void DisableChoice();
    void SetLargeLayout();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    TWeightOpt *m_options;
};
