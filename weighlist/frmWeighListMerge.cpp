// The weighing list's merge menu: the transit connection of a single weighing,
// merging two single weighings into one two-pass weighing (with their pictures) and
// undoing such a merge (with the pictures split again), and pairing two weighings.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTableView>

#include "core/modUser.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "devices/CameraPhotos.h"
#include "shell/vykWeightClasses.h"
#include "weighing/sidewin/frmTranzyt.h"
#include "weighlist/frmWeighList.h"
#include "weighlist/modWeighList.h"

// Builds the list's context menu and runs its two-step commands: the first step remembers a row in
// m_merge or m_pair, the second takes another row and calls the list module. takeMergeRow guards
// the transit, merge and pair steps, while undoing a merge has its own checks. The remembered
// choice is cleared only after success, so a refused second step can be repeated with another row.
// Pictures are touched only once the database step has succeeded, and the list is refreshed last.
// PopMnMergePopup sets captions and visibility again at each opening.
void TFormWeighList::buildMergeMenu()
{
    // The window owns each action, and addAction also attaches it there, so it exists
    // independently of the menu. The captions hold Polish letters, hence the UTF-8 conversion.
    auto act = [this](const char *Caption) {
        auto *a = new QAction(QString::fromUtf8(Caption), this);
        addAction(a);
        return a;
    };
    AkcFirstWgt = act("Tranzyt - połącz jako pierwsze ważenie");
    AkcSecondWgt = act("Tranzyt - połącz jako drugie ważenie");
    AkcMerge1Wgt = act("Połącz jako pierwsze ważenie");
    AkcMerge2Wgt = act("Połącz jako drugie ważenie");
    AkcMergeCancel = act("Anuluj połączenie ważeń");
    AkcJoin1Wgt = act("Paruj jako pierwsze ważenie");
    AkcJoin2Wgt = act("Paruj jako drugie ważenie");
    // The plain captions are kept before a weighing number is ever appended; the popup builds its
    // text from them, so numbers do not pile up.
    m_merge.BaseCaption = AkcMerge2Wgt->text();
    m_pair.BaseCaption = AkcJoin2Wgt->text();
    connect(AkcFirstWgt, &QAction::triggered, this, &TFormWeighList::AkcFirstWgtExecute);
    connect(AkcSecondWgt, &QAction::triggered, this, &TFormWeighList::AkcSecondWgtExecute);
    connect(AkcMerge1Wgt, &QAction::triggered, this, &TFormWeighList::AkcMerge1WgtExecute);
    connect(AkcMerge2Wgt, &QAction::triggered, this, &TFormWeighList::AkcMerge2WgtExecute);
    connect(AkcMergeCancel, &QAction::triggered, this, &TFormWeighList::AkcMergeCancelExecute);
    connect(AkcJoin1Wgt, &QAction::triggered, this, &TFormWeighList::AkcJoin1WgtExecute);
    connect(AkcJoin2Wgt, &QAction::triggered, this, &TFormWeighList::AkcJoin2WgtExecute);

    // Which steps the station offers.
    const bool transit = m_options && m_options->MergeIsFirstWgt;
    const bool merge = m_options && m_options->MergeIsFinishWgt;
    const bool pair = m_options && m_options->JoinIsFinishWgt;
    // A step the station does not offer is neither shown nor run; the transit
    // actions follow the page as well (AkcEditUpdate).
    for (QAction *a : {AkcFirstWgt, AkcSecondWgt}) {
        a->setVisible(transit);
        a->setEnabled(transit);
    }
    // Only the first steps are settled here, since they depend on station settings alone. The
    // second steps also need a remembered weighing and are decided in PopMnMergePopup.
    AkcMerge1Wgt->setVisible(merge);
    AkcMerge1Wgt->setEnabled(merge);
    AkcJoin1Wgt->setVisible(pair);
    AkcJoin1Wgt->setEnabled(pair);

    PopMnMerge = new QMenu(this);
    PopMnMerge->setObjectName(QStringLiteral("PopMnMerge"));
    PopMnMerge->addActions({AkcFirstWgt, AkcSecondWgt});
    PopMnMerge->addSeparator();
    PopMnMerge->addActions({AkcMerge1Wgt, AkcMerge2Wgt, AkcMergeCancel});
    PopMnMerge->addSeparator();
    PopMnMerge->addActions({AkcJoin1Wgt, AkcJoin2Wgt});
    PopMnMerge->addSeparator();
    // The price, closing, deletion and axis actions are only placed here, so they must have been
    // created before this method runs.
    PopMnMerge->addActions({AkcPriceExceptionAdd, AkcPriceExceptionList});
    PopMnMerge->addSeparator();
    PopMnMerge->addActions({AkcWeighClose, AkcWeighUnClose});
    PopMnMerge->addSeparator();
    PopMnMerge->addActions({AkcRefreshDeleted, AkcDeleteCancel});
    PopMnMerge->addSeparator();
    PopMnMerge->addActions({AkcAxisWgt_1, AkcAxisWgt_2});
    connect(PopMnMerge, &QMenu::aboutToShow, this, &TFormWeighList::PopMnMergePopup);
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view the signal reports the point in viewport coordinates, so it is mapped
    // through the viewport; mapping through the grid itself would shift the menu by the header and
    // frame.
    connect(DBGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &At) { PopMnMerge->popup(DBGrid->viewport()->mapToGlobal(At)); });
    // Run once now so that the second steps, the undo and the administrator actions have the right
    // state before the menu is first opened.
    PopMnMergePopup();
}

void TFormWeighList::PopMnMergePopup()
{
    // A second step appears only when the station offers it and a first weighing is remembered.
    // With base caption "X" and first number "15" the text becomes "X : 15".
    const auto second = [](QAction *Action, const TItemMergeWeighing &State, bool Offered) {
        const bool chosen = Offered && State.FirstId > 0;
        if (chosen && !State.BaseCaption.isEmpty())
            Action->setText(State.BaseCaption + QStringLiteral(" : ") + State.FirstNumber);
        Action->setVisible(chosen);
        Action->setEnabled(chosen);
    };
    second(AkcMerge2Wgt, m_merge, m_options && m_options->MergeIsFinishWgt);
    second(AkcJoin2Wgt, m_pair, m_options && m_options->JoinIsFinishWgt);
    // A merge made here can be undone here.
    const bool cancel = m_options && m_options->MergeIsFinishWgt && Allowed(TWeighListAction::Merge);
    AkcMergeCancel->setVisible(cancel);
    AkcMergeCancel->setEnabled(cancel);
    // Level 1 still sees the deletion commands, level 2 does not.
    const bool admin = CurrentUserOrDefault().Level <= 1;
    for (QAction *a : {AkcRefreshDeleted, AkcDeleteCancel}) {
        a->setVisible(admin);
        a->setEnabled(admin);
    }
}

// Either sign is enough; the second lookup is made only when the first finds no booking.
bool TFormWeighList::booked(int WeighingId)
{
    // Booked by a booking record or by the weighing's own mark.
    return m_module->GetBookingId(WeighingId) > 0 || m_module->IsBooked(WeighingId);
}

// Reads the current row for a merge step and returns true only if it may be used. Id is written
// before the later checks, so the outputs count only on true; callers pass locals and copy them
// afterwards.
bool TFormWeighList::takeMergeRow(const QList<int> &Kinds, int &Id, QString &Number, QString &Plate)
{
    if (CurrentScaleKind() != 1)
        return false;
    auto *m = qobject_cast<TWeighListModel *>(DBGrid->model());
    if (!m || m->rowCount() == 0 || !DBGrid->currentIndex().isValid())
        return false;
    const int row = DBGrid->currentIndex().row();
    Id = m->IdOfRow(row);
    if (Id <= 0)
        return false;
    // The deletion check stands before the kind check: with Kinds {3}, a deleted row of kind 2
    // brings the warning, while an undeleted one is passed over silently. The booking check comes
    // last, so the module is asked only about rows that otherwise qualify.
    if (m->Value(row, QStringLiteral("USUNIETY")).AsInteger() > 0) {
        warn(strtxtWeightListWeightingIsDeleted);
        return false;
    }
    if (!Kinds.contains(m->Value(row, QStringLiteral("RODZ_WAZENIA")).AsInteger()))
        return false; // another kind: nothing to say
    if (booked(Id)) {
        warn(strtxtWeighList_004);
        return false;
    }
    Number = m->FieldText(row, QStringLiteral("NR_WAZENIA"));
    Plate = m->FieldText(row, QStringLiteral("REJESTRACJA_SAMOCHODU"));
    return true;
}

void TFormWeighList::AkcTranzytExecute()
{
    if (!FormTranzyt) {
        FormTranzyt = new TFormTranzyt(this, false, m_options);
        // Not modal, so the operator can go back to the list and choose the other weighing while
        // the window stays open.
        FormTranzyt->setModal(false);
    }
    FormTranzyt->show();
    FormTranzyt->raise();
}

void TFormWeighList::AkcFirstWgtExecute() { toTransitMerge(true); }

void TFormWeighList::AkcSecondWgtExecute() { toTransitMerge(false); }

void TFormWeighList::toTransitMerge(bool First)
{
    int id = 0;
    QString number, plate;
    // The row is checked before the window is opened, so a refused row does not bring it up.
    // AkcTranzytExecute must come before the setters, as it creates FormTranzyt when there is
    // none.
    if (!takeMergeRow({3}, id, number, plate))
        return;
    AkcTranzytExecute();
    if (First)
        FormTranzyt->SetFirstMergeWeighing(id, number, plate);
    else
        FormTranzyt->SetSecondMergeWeighing(id, number, plate);
}

void TFormWeighList::AkcMerge1WgtExecute()
{
    int id = 0;
    QString number, plate;
    if (!takeMergeRow({3}, id, number, plate))
        return;
    // A new choice replaces the earlier one without asking. The plate is kept as the note and
    // handed to the module with the merge.
    m_merge.FirstId = id;
    m_merge.FirstNumber = number;
    m_merge.Note = plate;
}

void TFormWeighList::AkcMerge2WgtExecute()
{
    int id = 0;
    QString number, plate;
    // The tests run left to right: without a first weighing the row is not read and no warning
    // appears. A weighing cannot be merged with itself: first 41 and current row 41 ends here with
    // nothing changed.
    if (m_merge.FirstId <= 0 || !takeMergeRow({3}, id, number, plate) || id == m_merge.FirstId)
        return;
    m_merge.SecondId = id;
    m_merge.SecondNumber = number;
    int scale = 0;
    const int merged = m_module->MergeWeighings(nullptr, m_merge.FirstId, m_merge.SecondId, m_merge.Note, scale);
    if (merged <= 0) {
        if (m_module->LastError == strtxtAccessError01)
            warn(strtxtAccessError01);
        return; // the chosen first weighing stays
    }
    // The pictures of the merged-in weighing become the exit pictures.
    if (m_options)
        MergeWeighingPictures(m_options->VideoFolder, m_merge.SecondId, m_merge.FirstId);
    // The base caption is carried over the reset, which would otherwise lose it and leave later
    // popups without a text to build on.
    const QString base = m_merge.BaseCaption;
    m_merge = TItemMergeWeighing();
    m_merge.BaseCaption = base;
    AkcMerge2Wgt->setText(base);
    RefreshList(merged, false);
}

void TFormWeighList::AkcMergeCancelExecute()
{
    if (CurrentScaleKind() != 1)
        return;
    auto *m = qobject_cast<TWeighListModel *>(DBGrid->model());
    if (!m || m->rowCount() == 0 || !DBGrid->currentIndex().isValid())
        return;
    // Both rights are required. The menu entry looks only at the merge right, so a missing edit
    // right is reported here.
    if (!Allowed(TWeighListAction::Edit) || !Allowed(TWeighListAction::Merge)) {
        warn(strtxtAccessError01);
        return;
    }
    const int row = DBGrid->currentIndex().row();
    const int id = m->IdOfRow(row);
    if (id <= 0)
        return;
    // Asked before the confirmation, so the operator is not questioned about a change that would
    // then be refused.
    if (!mayChangeCurrent(id, TChangeChecks::StoredChange()))
        return;
    // Only kind 2 can be undone. The kind is tested first, so the question does not appear for
    // other rows.
    if (m->Value(row, QStringLiteral("RODZ_WAZENIA")).AsInteger() != 2 || !ask(strtxtWeighList_009))
        return;
    if (!m_module->UnlinkWeighing(id)) {
        if (!m_module->LastError.isEmpty())
            warn(m_module->LastError);
        return;
    }
    // The weighing's own pictures go back to its exit names.
    if (m_options)
        MergeWeighingPictures(m_options->VideoFolder, 0, id);
    RefreshList(id, false);
}

void TFormWeighList::AkcJoin1WgtExecute()
{
    int id = 0;
    QString number, plate;
    // Pairing accepts kinds 2 and 3, while merging takes kind 3 alone.
    if (!takeMergeRow({2, 3}, id, number, plate))
        return;
    m_pair.FirstId = id;
    m_pair.FirstNumber = number;
    m_pair.Note = plate;
}

void TFormWeighList::AkcJoin2WgtExecute()
{
    int id = 0;
    QString number, plate;
    if (m_pair.FirstId <= 0 || !takeMergeRow({2, 3}, id, number, plate) || id == m_pair.FirstId)
        return;
    m_pair.SecondId = id;
    m_pair.SecondNumber = number;
    // A refused pairing leaves m_pair.FirstId set, so the second step stays on offer and another
    // row can be tried.
    if (!m_module->SaveWeighingLinks(m_pair.FirstId, {id}, true, false, false)) {
        if (m_module->LastError == strtxtAccessError01)
            warn(strtxtAccessError01);
        return;
    }
    const QString base = m_pair.BaseCaption;
    // Dropping the choice hides the second step at the next popup; as with the merge, the base
    // caption must survive.
    m_pair = TItemMergeWeighing();
    m_pair.BaseCaption = base;
    AkcJoin2Wgt->setText(base);
    // The refresh is given the second weighing's id, whereas the merge passes the id the module
    // returned.
    RefreshList(id, false);
}
