/*
 * Fills a drop-down list with enterprises read from the database and tells which one is chosen.
 * The constructor builds the widgets, empties the shared vector and loads it; each load refills
 * the vector and the drop-down list in the same pass. An index in one is therefore an index in the
 * other, which selection by id and reading the chosen id rely on. Changing one of them alone would
 * make the frame report the wrong enterprise.
 */
#include "dictionaries/frameCmpList.h"

#include <QStringList>

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include "core/vykDbFields.h"
#include "core/vykDbUtils.h"
#include "shell/vykWeightClasses.h"

// The vector is created on the first call and handed out by reference, so a caller sees later
// reloads; pointers to its elements do not survive a reload.
std::vector<TCmpRec> &CompanyList()
{
    static std::vector<TCmpRec> list;
    return list;
}

// Parent takes precedence over Owner as the Qt parent. Without a Parent the frame becomes a child
// of Owner and is not put into a layout.
TFrameCmpList::TFrameCmpList(QWidget *Owner, QWidget *Parent, const QString &Name, TWeightOpt *Options)
    : QFrame(Parent ? Parent : Owner), m_options(Options)
{
    setObjectName(Name);
    resize(449, 30);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 4, 8, 4);
    LblCmp = new QLabel(QStringLiteral("WAŻENIE DLA"), this);
    LblCmp->setObjectName(QStringLiteral("LblCmp"));
    QFont bold = LblCmp->font();
    bold.setBold(true);
    LblCmp->setFont(bold);
    CmbBoxCmp = new QComboBox(this);
    CmbBoxCmp->setObjectName(QStringLiteral("CmbBoxCmp"));
    CmbBoxCmp->setEditable(false);
    LblCmp->setBuddy(CmbBoxCmp);
    layout->addWidget(LblCmp);
    layout->addWidget(CmbBoxCmp, 1);
    CmbBoxCmp->installEventFilter(this);
    if (Parent) {
        // An existing layout of the parent is reused, and its margins are set to zero for its
        // other widgets too.
        auto *fill = Parent->layout() ? Parent->layout() : new QHBoxLayout(Parent);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(this);
    }
    CompanyList().clear();
    LoadCompanies();
}

TFrameCmpList *TFrameCmpList::CreateCompact(QWidget *Owner, QWidget *Parent, const QString &Name, TWeightOpt *Options)
{
    auto *f = new TFrameCmpList(Owner, Parent, Name, Options);
    f->LblCmp->clear();
    f->LblCmp->hide();
    f->layout()->setContentsMargins(0, 0, 0, 0);
    return f;
}

void TFrameCmpList::LoadCompanies()
{
    TDbTransaction trans;
    InitTransaction(&trans);
    TDbQuery q;
    // Clearing, filling and preselecting would each emit index changes; listeners hear none of
    // them until the signals are released at the end.
    CmbBoxCmp->blockSignals(true);
    CmbBoxCmp->clear();
    std::vector<TCmpRec> &list = CompanyList();
    list.clear(); // positions are the drop-down list's
    const bool read = RunDbOperation(&trans, false, [&] {
        PrepareQuery(&q, &trans, QStringLiteral("select id, nazwa_firmy, adres, kod_pocztowy from PR_CMP_GET_ALL"));
        q.Open();
        int row = 0;
        while (!q.Eof()) {
            auto text = [&q](const char *f) { return vykdb::Text(q.FieldByName(QLatin1String(f))); };
            TCmpRec rec;
            // Only the parts the enterprise has: a fresh station's blank enterprise shows
            // nothing rather than ", ,".
            QStringList parts;
            for (const char *f : {"nazwa_firmy", "adres", "kod_pocztowy"})
                if (const QString t = text(f).trimmed(); !t.isEmpty())
                    parts << t;
            rec.Text = parts.join(QStringLiteral(", "));
            rec.Id = q.FieldByName(QStringLiteral("id")).AsInteger();
            // Counts from 0 in reading order, so it equals the index in the vector and in the
            // drop-down list.
            rec.Position = row++;
            list.push_back(rec);
            CmbBoxCmp->addItem(rec.Text);
            q.Next();
        }
        q.Close();
        return true;
    });
    // Without a match the first line is chosen: with ids 4, 7, 9 a CmpId of 7 gives index 1, while
    // 5 leaves index 0.
    if (read) {
        int index = 0;
        const int wanted = m_options ? m_options->CmpId : 0;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].Id == wanted) {
                index = int(i);
                break;
            }
        if (CmbBoxCmp->count() > 0)
            CmbBoxCmp->setCurrentIndex(index);
    } else {
        // With nothing selected, GetSelectedCompanyId returns 0.
        CmbBoxCmp->setCurrentIndex(-1);
    }
    CmbBoxCmp->blockSignals(false);
}

// Returns 0 when nothing is selected or the index lies beyond the shared list.
int TFrameCmpList::GetSelectedCompanyId() const
{
    const int i = CmbBoxCmp->currentIndex();
    const auto &list = CompanyList();
    return i >= 0 && i < int(list.size()) ? list[size_t(i)].Id : 0;
}

// An unknown id leaves the current choice as it is. Signals are not blocked here, so listeners
// learn of the change.
void TFrameCmpList::SelectCompany(int Id)
{
    for (const TCmpRec &r : CompanyList())
        if (r.Id == Id) {
            CmbBoxCmp->setCurrentIndex(r.Position);
            return;
        }
}

void TFrameCmpList::EnableChoice()
{
    CmbBoxCmp->setEnabled(true);
}

void TFrameCmpList::DisableChoice()
{
    CmbBoxCmp->setEnabled(false);
}

void TFrameCmpList::SetLargeLayout()
{
    for (QWidget *w : {static_cast<QWidget *>(LblCmp), static_cast<QWidget *>(CmbBoxCmp)}) {
        QFont f = w->font();
        f.setPointSize(12);
        w->setFont(f);
    }
    layout()->setSpacing(20);
}

bool TFrameCmpList::eventFilter(QObject *o, QEvent *e)
{
    if (o == CmbBoxCmp && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // The callback takes the key by reference and needs a variable; what it writes there
            // is not read back. Return and keypad Enter both arrive as 13.
            int key = 13;
            if (OnEnterKey)
                OnEnterKey(CmbBoxCmp, key);
            return true; // never a beep, never the list's own handling
        }
    }
    return QFrame::eventFilter(o, e);
}
