/*
 * Builds the shared parts of the statement windows and carries header values between a stored
 * statement and its edits. SprHeaderOf gathers a statement's fields into a header, Show puts it
 * into the edits, Read takes it back and SprApplyHeader writes it to the statement. Both group
 * builders and RegistryEdit must have run before Show or Read, which use the edit pointers
 * unchecked. The grid mover is independent of this.
 */
#include "waste/WasteSprWidgets.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

QLabel *SprHeading(QWidget *Parent, const QString &Text)
{
    auto *l = new QLabel(Text, Parent);
    QFont f = l->font();
    f.setBold(true);
    // Two points above the label's own font, for example 9 becomes 11.
    f.setPointSize(f.pointSize() + 2);
    l->setFont(f);
    return l;
}

QLineEdit *SprEdit(QWidget *Parent, const char *Name, int MaxLength)
{
    auto *e = new QLineEdit(Parent);
    e->setObjectName(QLatin1String(Name));
    e->setMaxLength(MaxLength);
    return e;
}

// The box is the parent of the edits and destroys them with itself; the members only point at
// them, so they must not be used once the box is gone. A second call would redirect them to the
// new edits.
QGroupBox *TSprHeaderEdits::AddressGroup(QWidget *Parent, const QString &Title)
{
    auto *box = new QGroupBox(Title, Parent);
    auto *f = new QFormLayout(box);
    City = SprEdit(box, "edtCity", 200);
    PostCode = SprEdit(box, "edtPostCode", 200);
    Street = SprEdit(box, "edtStreet", 200);
    HomeNbr = SprEdit(box, "edtHomeNbr", 50);
    LokNbr = SprEdit(box, "edtLokNbr", 50);
    f->addRow(QStringLiteral("Miejscowość"), City);
    f->addRow(QStringLiteral("Kod pocztowy"), PostCode);
    f->addRow(QStringLiteral("Ulica"), Street);
    f->addRow(QStringLiteral("Nr domu"), HomeNbr);
    f->addRow(QStringLiteral("Nr lokalu"), LokNbr);
    return box;
}

QGroupBox *TSprHeaderEdits::PersonGroup(QWidget *Parent)
{
    auto *box = new QGroupBox(QStringLiteral(" Osoba sporządzająca sprawozdanie "), Parent);
    auto *f = new QFormLayout(box);
    UserName = SprEdit(box, "edtUserName", 200);
    // The name is not part of the header: Show does not fill this edit and Read does not return
    // it, so the window has to set it through UserName.
    UserName->setReadOnly(true);
    UserMail = SprEdit(box, "edtUserMail", 200);
    UserTel = SprEdit(box, "edtUserTel", 50);
    UserFax = SprEdit(box, "edtUserFax", 50);
    f->addRow(QStringLiteral("Imię i nazwisko"), UserName);
    f->addRow(QStringLiteral("E-mail służbowy"), UserMail);
    f->addRow(QStringLiteral("Telefon"), UserTel);
    f->addRow(QStringLiteral("Fax"), UserFax);
    return box;
}

QLineEdit *TSprHeaderEdits::RegistryEdit(QWidget *Parent)
{
    RejNbr = SprEdit(Parent, "edtRejNbr", 50);
    return RejNbr;
}

// Each edit cuts a text beyond its maximum length, so a 60-character phone number shows its first
// 50 characters and Read then returns those 50.
void TSprHeaderEdits::Show(const TStatementHeader &h)
{
    RejNbr->setText(h.RegistryNumber);
    City->setText(h.City);
    PostCode->setText(h.PostCode);
    Street->setText(h.Street);
    HomeNbr->setText(h.HouseNumber);
    LokNbr->setText(h.FlatNumber);
    UserMail->setText(h.Email);
    UserTel->setText(h.Phone);
    UserFax->setText(h.Fax);
}

// An edit holding only spaces gives an empty string. Header fields without an edit keep their
// defaults.
TStatementHeader TSprHeaderEdits::Read() const
{
    TStatementHeader h;
    h.RegistryNumber = RejNbr->text().trimmed();
    h.City = City->text().trimmed();
    h.PostCode = PostCode->text().trimmed();
    h.Street = Street->text().trimmed();
    h.HouseNumber = HomeNbr->text().trimmed();
    h.FlatNumber = LokNbr->text().trimmed();
    h.Email = UserMail->text().trimmed();
    h.Phone = UserTel->text().trimmed();
    h.Fax = UserFax->text().trimmed();
    return h;
}

// The counterpart of SprApplyHeader: a field added to one has to be added to the other, and to
// Show and Read, or it is lost on the way through the window.
TStatementHeader SprHeaderOf(const QString &RegistryNumber, const TWasteElectroAddress &a, const TWasteElectroPerson &p)
{
    TStatementHeader h;
    h.RegistryNumber = RegistryNumber;
    h.City = a.City;
    h.PostCode = a.PostCode;
    h.Street = a.Street;
    h.HouseNumber = a.HouseNumber;
    h.FlatNumber = a.FlatNumber;
    h.Email = p.Email;
    h.Phone = p.Phone;
    h.Fax = p.Fax;
    return h;
}

// Overwrites only the fields listed here, also with empty texts, so an edit the operator cleared
// clears the stored value.
void SprApplyHeader(const TStatementHeader &h, QString &RegistryNumber, TWasteElectroAddress &a, TWasteElectroPerson &p)
{
    RegistryNumber = h.RegistryNumber;
    a.City = h.City;
    a.PostCode = h.PostCode;
    a.Street = h.Street;
    a.HouseNumber = h.HouseNumber;
    a.FlatNumber = h.FlatNumber;
    p.Email = h.Email;
    p.Phone = h.Phone;
    p.Fax = h.Fax;
}

void SprMoveGrid(QTableView *Grid, int How)
{
    QAbstractItemModel *m = Grid->model();
    // A grid without a model counts as empty, and an empty grid is left as it is.
    const int rows = m ? m->rowCount() : 0;
    if (rows == 0)
        return;
    int row = Grid->currentIndex().isValid() ? Grid->currentIndex().row() : 0;
    // Moves stop at the ends instead of wrapping: with 5 rows, next from row 4 gives qMin(4, 5) =
    // 4 and previous from row 0 stays at 0. With no current row the move counts from row 0. A
    // value of How other than 0, 1 or 2 goes to the last row.
    row = How == 0 ? 0 : How == 1 ? qMax(0, row - 1) : How == 2 ? qMin(rows - 1, row + 1) : rows - 1;
    // The current cell moves to the first column, whichever column it was in.
    Grid->setCurrentIndex(m->index(row, 0));
}
