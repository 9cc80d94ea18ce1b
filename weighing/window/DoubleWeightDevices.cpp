/*
 * Ties the weighing window to the camera window, its stored sizes, the product editor and the
 * dictionary editors. The constructor registers the stored sizes, fills the program-wide dirt
 * target with callbacks into the window and switches off the add commands the user has no right
 * to. From then on an event filter on the window drives the cameras: the first Show starts the
 * timer that leads to CheckVideo, and later moves carry the camera window along. AddNew opens the
 * editor that belongs to a lookup field. The window is held through a QPointer, which is tested
 * before use because callbacks may come after it has gone.
 */
#include "weighing/window/DoubleWeightDevices.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QTimer>

#include "core/widgets/DictionaryEditorWindows.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/frameWeight.h"
#include "devices/frmVideoGrab.h"
#include "dictionaries/windows/DictWindowHooks.h"
#include "dictionaries/windows/TabOneWindows.h"
#include "dictionaries/windows/frmCustomerAddOrEdit.h"
#include "dictionaries/windows/frmTabAddOrEdit.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "weighing/frames/frameWeightDiv.h"
#include "weighing/window/frmDoubleWeight.h"

namespace {

// The access-right categories of the lookup fields' tables: 1 customers, 2..12
// dictionary tables one to eleven; right type 1 adds.
constexpr int CustomerRightCategory = 1;
constexpr int RightAdd = 1;

// The caption is whatever widget sits in the first cell of the plate panel's grid. Null comes back
// when the window, the panel, a grid layout or that cell's widget is absent, so callers must test
// the result.
QWidget *plateCaption(TFormDoubleWeight *w)
{
    auto *g = w && w->PnlCarNbr ? qobject_cast<QGridLayout *>(w->PnlCarNbr->layout()) : nullptr;
    QLayoutItem *i = g ? g->itemAtPosition(0, 0) : nullptr;
    return i ? i->widget() : nullptr;
}

} // namespace

TDoubleWeightDevices::TDoubleWeightDevices(TFormDoubleWeight *Window) : QObject(Window), m_window(Window)
{
    TWeightOpt *o = Window->Options();
    TimerCheckVideo = new QTimer(this);
    TimerCheckVideo->setSingleShot(true);
    TimerCheckVideo->setInterval(1000);
    connect(TimerCheckVideo, &QTimer::timeout, this, &TDoubleWeightDevices::CheckVideo);

    // The window's place and sizes, restored at its first show and saved when it closes.
    Storage = new TFormStorage(Window);
    Storage->AppStoragePath = QStringLiteral("FormStdWeighing\\");
    Storage->Placement = TPlacementKind::Location;
    Storage->SetWindowFileName(QStringLiteral("stdwgt.ini"));
    // Only sizes above 0 count in both directions. The default "0" is read as 0 and not applied,
    // so a first opening keeps the window's own sizes, and text that is no number is ignored in
    // the same way.
    auto sizeValue = [this](const char *Name, std::function<int()> Current, std::function<void(int)> Apply) {
        Storage->AddStoredValue(
            QString::fromLatin1(Name), QStringLiteral("0"),
            [Current](TStoredValue &, QString &Text) {
                const int v = Current();
                if (v > 0)
                    Text = QString::number(v); // nothing new for a hidden panel
            },
            [Apply](TStoredValue &, const QString &Text) {
                bool ok = false;
                const int v = Text.trimmed().toInt(&ok);
                if (ok && v > 0)
                    Apply(v);
            });
    };
    QPointer<TFormDoubleWeight> w(Window);
    // Height and width are restored one at a time, each keeping the other's present value, so
    // their order does not matter: 800 and then 1200 ends at 1200 by 800, and so does the reverse.
    sizeValue("FormHeight", [w] { return w ? w->height() : 0; }, [w](int v) { if (w) w->resize(w->width(), v); });
    sizeValue("FormWidth", [w] { return w ? w->width() : 0; }, [w](int v) { if (w) w->resize(v, w->height()); });
    // isVisibleTo tells whether the panel would show once the window does, so the test also works
    // while the window itself is still hidden; isVisible would be false then. The width comes back
    // as a minimum, so the layout may still make the panel wider.
    sizeValue(
        "PnlExtWidth", [w] { return w && w->PnlExt && w->PnlExt->isVisibleTo(w) ? w->PnlExt->width() : 0; },
        [w](int v) {
            if (w && w->PnlExt && w->PnlExt->isVisibleTo(w))
                w->PnlExt->setMinimumWidth(v);
        });
    sizeValue(
        "PnlCarNbrWidth", [w] { return plateCaption(w) ? plateCaption(w)->width() : 0; },
        [w](int v) {
            if (QWidget *c = plateCaption(w))
                c->setMinimumWidth(v);
        });

    // The product editor puts a product's dirt into the split frame's dirt edits.
    TWeighingDirtTarget &dirt = WeighingDirtTarget();
    // Evaluated at each call, so the answer follows the split panel as it is shown, hidden,
    // enabled or disabled while the window is open.
    dirt.Shown = [w] {
        return w && w->FrmWeightDiv1 && w->PnlSplit->isVisibleTo(w) && w->FrmWeightDiv1->IsDirtVisible() &&
               w->FrmWeightDiv1->AreDirtEditsEnabled();
    };
    dirt.Take = [w](double Mass, double Percent) {
        if (!w || !w->FrmWeightDiv1)
            return;
        w->FrmWeightDiv1->seDirtKg->setValue(Mass);
        w->FrmWeightDiv1->seDirtPercent->setValue(Percent);
    };
    // Tells the destructor to reset the shared target. Without that reset the target would keep
    // callbacks of a closed window.
    m_ownsDirtTarget = true;

    // Add-new commands without the user's right stay disabled for good (marked -1, so
    // that enabling the fields leaves them off).
    const auto deny = [](QAction *Add) {
        Add->setEnabled(false);
        Add->setData(-1);
    };
    if (!MayAdd(-1))
        deny(Window->AkcAddNewCustomer);
    for (int i = 0; i < 11; ++i)
        if (!MayAdd(i))
            deny(Window->AkcAddNewTab[size_t(i)]);
    (void)o;
    // Show and Move reach eventFilter only from here on. A window shown earlier would miss its
    // first Show, and the camera timer would not start.
    Window->installEventFilter(this);
}

TDoubleWeightDevices::~TDoubleWeightDevices()
{
    if (m_ownsDirtTarget)
        WeighingDirtTarget() = TWeighingDirtTarget();
}

// Searches only the direct children of the weighing window's parent. A hidden camera window is
// found too, so callers that need it on screen test isVisible themselves.
TFormVideoGrab *TDoubleWeightDevices::CameraWindow() const
{
    QWidget *main = m_window ? m_window->parentWidget() : nullptr;
    return main ? main->findChild<TFormVideoGrab *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void TDoubleWeightDevices::CheckVideo()
{
    TimerCheckVideo->stop();
    TWeightOpt *o = m_window ? m_window->Options() : nullptr;
    if (!o || o->SourceType != 1)
        return;
    if (TFormVideoGrab *camera = CameraWindow()) {
        // Over the weighing window, without taking the focus from it.
        camera->setAttribute(Qt::WA_ShowWithoutActivating);
        // Changing a window flag makes Qt hide a window that is already shown, so the show() below
        // is needed even when the cameras were on screen.
        camera->setWindowFlag(Qt::WindowStaysOnTopHint);
        camera->setEnabled(true);
        if (camera->ZoomView())
            camera->ZoomView()->close();
        camera->show();
        return;
    }
    // Created now (with its wait window while the cameras start).
    if (auto *main = qobject_cast<TFormMainVyk *>(m_window->parentWidget()))
        main->AkcShowCameraExecute();
}

// Scales count from 1 and the camera window's sets from 0, so scale 2 selects set 1. Numbers below
// 1 and a hidden camera window are ignored.
void TDoubleWeightDevices::ScaleChanged(int Number)
{
    if (TFormVideoGrab *camera = CameraWindow(); camera && camera->isVisible() && Number >= 1)
        camera->TabSetSclsChange(Number - 1);
}

bool TDoubleWeightDevices::MayAdd(int Table) const
{
    TWeightOpt *o = m_window ? m_window->Options() : nullptr;
    // Customers have category 1 and the tables follow from 2: the product field (0) asks for
    // category 2 and field 10 for category 12.
    return HasDictRight(Table < 0 ? CustomerRightCategory : Table + 2, RightAdd, o);
}

void TDoubleWeightDevices::AddNew(int Table)
{
    TFormDoubleWeight *w = m_window;
    if (!w || !w->Options())
        return;
    TWeightOpt *o = w->Options();
    // Text typed into the field without a pick is the new entry's name: the operator
    // who was told it names no entry adds it without typing it again.
    const auto typed = [](const TFrmWeight *f) {
        return f && f->SelectedId <= 0 ? f->Edt->text().trimmed() : QString();
    };
    if (Table < 0) {
        // A disabled field takes no new entry, and no second customer editor is created while
        // FormCustomerAddOrEdit is set.
        if (w->FrameCustomer && w->FrameCustomer->isEnabled() && !FormCustomerAddOrEdit) {
            auto *editor = TFormCustomerAddOrEdit::Create(w, o, false);
            if (const QString name = typed(w->FrameCustomer); !name.isEmpty())
                editor->edtName->setText(name);
            editor->exec();
        }
        return;
    }
    // The range test must come first, since it guards the index into TabFrames. Negative values
    // have already returned above.
    if (Table > 10 || !w->TabFrames[size_t(Table)] || !w->TabFrames[size_t(Table)]->isEnabled())
        return;
    const QString name = typed(w->TabFrames[size_t(Table)]);
    if (Table == 0) {
        OpenProductEditorFromWeighing(w, o, name);
        return;
    }
    // Editors are numbered from 1 and DictionaryTables from 0, so field 3 asks for editor 4 but
    // passes table entry 3. A new editor is created, and the typed name filled in, only when
    // OpenEditor reports none.
    if (!TFormTabAddOrEdit::OpenEditor(Table + 1)) {
        auto *editor = TFormTabAddOrEdit::CreateForAdd(w, o, o->DictionaryTables[size_t(Table)].get(), true);
        if (!name.isEmpty() && editor->Edt1)
            editor->Edt1->setText(name);
        editor->exec();
    }
}

bool TDoubleWeightDevices::eventFilter(QObject *Watched, QEvent *Event)
{
    TFormDoubleWeight *w = m_window;
    if (w && Watched == w) {
        if (Event->type() == QEvent::Show) {
            // The flag is cleared even when the cameras are off, so switching them on later does
            // not make a second Show open the camera window.
            if (m_firstShow) {
                m_firstShow = false;
                const TWeightOpt *o = w->Options();
                if (o && o->CameraActive && o->CamAmount > 0)
                    TimerCheckVideo->start();
            }
            m_lastPos = w->pos();
        } else if (Event->type() == QEvent::Move) {
            // The camera window moves with the weighing window when the station says so.
            const QPoint now = w->pos();
            const TWeightOpt *o = w->Options();
            TFormVideoGrab *camera = o && o->CameraWndWithWgtWnd ? CameraWindow() : nullptr;
            // The camera window moves by the same distance and keeps its offset: from (100, 100)
            // to (130, 90) it goes 30 right and 10 up.
            if (camera && camera->isVisible() && !camera->IsMinimized() && now != m_lastPos)
                camera->move(camera->pos() + (now - m_lastPos));
            // Updated even when no camera window was moved. Otherwise one opened later would jump
            // by all the distance covered in the meantime.
            m_lastPos = now;
        }
    }
    // The events are only observed; the window still handles them itself.
    return QObject::eventFilter(Watched, Event);
}
