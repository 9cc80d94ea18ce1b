#pragma once
// The pieces the statement windows share: the heading, the limited edits, the groups of
// the installation address and of the preparing person with the header they carry,
// and the moves of a list's current row.
#include <QString>

#include "waste/uWasteSprElectro.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QTableView;
class QWidget;

QLabel *SprHeading(QWidget *Parent, const QString &Text);
QLineEdit *SprEdit(QWidget *Parent, const char *Name, int MaxLength);

// The header edits of a statement window.
struct TSprHeaderEdits
{
    QLineEdit *RejNbr = nullptr, *City = nullptr, *PostCode = nullptr, *Street = nullptr, *HomeNbr = nullptr,
              *LokNbr = nullptr, *UserName = nullptr, *UserMail = nullptr, *UserTel = nullptr, *UserFax = nullptr;

    // "Miejscowość" .. "Nr lokalu" under the title.
    QGroupBox *AddressGroup(QWidget *Parent, const QString &Title);
    // " Osoba sporządzająca sprawozdanie ": the name (read-only), e-mail, telephone, fax.
    QGroupBox *PersonGroup(QWidget *Parent);
    // The registry number edit (made by the window's enterprise group).
    QLineEdit *RegistryEdit(QWidget *Parent);
    void Show(const TStatementHeader &Header);
    // The trimmed texts (the addressee left empty).
    TStatementHeader Read() const;
};

// The header a stored statement carries.
TStatementHeader SprHeaderOf(const QString &RegistryNumber, const TWasteElectroAddress &Address,
                             const TWasteElectroPerson &Person);
// Into the statement's registry number, address and person (names kept).
void SprApplyHeader(const TStatementHeader &Header, QString &RegistryNumber, TWasteElectroAddress &Address,
                    TWasteElectroPerson &Person);

// 0 first, 1 previous, 2 next, 3 last row of the grid.
void SprMoveGrid(QTableView *Grid, int How);
