#pragma once
// A product's note: up to ten lines, each switched on or off, printed on the weighing
// receipts of the product. TFormProductNotes edits the lines of one product and can
// copy the same note to further products, which the operator marks in
// TFormProductNotesList. OK stores the ten lines of every one of those products in
// one transaction: either all of them get the note or, after a failure, none changed.
//
// The print mode limits how much can be typed into a line (graphic 255 characters,
// text mode 79); the mode's caption names the same number. A stored line longer than
// the limit is shown and stored whole. Each window exists at most once
// (FormProductNotes, FormProductNotesList) and frees itself when closed.

#include <QDialog>
#include <QPointer>
#include <QVector>

#include <array>

#include "core/vykDb.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class TFormProductNotes : public QDialog
{
    Q_OBJECT
public:
    TFormProductNotes(QWidget *Owner, int ProductId);
    ~TFormProductNotes() override;

    static constexpr int LineCount = 10;
    static constexpr int GraphicLineLength = 255;
    static constexpr int TextLineLength = 79;

    int ProductId;
    // The products OK stores the note for, the window's own product first.
    QVector<int> ProductIds;
    std::array<QLineEdit *, LineCount> LineEdits{};
    std::array<QCheckBox *, LineCount> LineChecks{};

    void LoadLines();
    // True when the note of every product was stored (then the window closes).
    bool AkcOkExecute();
    void AkcOtherProductsExecute();
    void CheckBoxClick(int Line);
    void ApplyPrintMode();

    QLabel *LblHeader = nullptr;
    QRadioButton *RBtnGraphic = nullptr;
    QRadioButton *RBtnMatrix = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancel = nullptr;
    QPushButton *BtnOtherProducts = nullptr;

private:
    int currentLimit() const;
    TDbTransaction *m_trans;
    TDbQuery *m_query;
    TDbStoredProc *m_proc;
};

class TFormProductNotesList : public QDialog
{
    Q_OBJECT
public:
    explicit TFormProductNotesList(QWidget *Owner);
    ~TFormProductNotesList() override;

    // Fills the list with every product (posted after the window shows).
    void AfterShow();
    void AkcOkExecute();

    QLabel *LblHeader = nullptr;
    QTreeWidget *ListView = nullptr; // the product id of a row in its Qt::UserRole
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancel = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    TDbTransaction *m_trans;
    TDbQuery *m_query;
    bool m_filled = false;
};

extern QPointer<TFormProductNotes> FormProductNotes;
extern QPointer<TFormProductNotesList> FormProductNotesList;
