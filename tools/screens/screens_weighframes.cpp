// The frames and small windows the weighing windows embed: the split-and-dirt row,
// the confirmation window before a measurement, the dirt lines and one line's
// editor, and the two side frames.
#include "tools/screens/Screens.h"

#include <QVBoxLayout>

#include "shell/frmMainVyk.h"
#include "weighing/frames/frameDirtList.h"
#include "weighing/frames/frameExt.h"
#include "weighing/frames/frameWeightAddings.h"
#include "weighing/frames/frameWeightDiv.h"
#include "weighing/frames/frmWndBeforeWgt.h"
#include "weighing/record/WeighingItem.h"

namespace {

// Returns null when the passed window is not the main form. Most entries below hand that null
// straight on to their window, so only code that reads the options here has to test them.
TWeightOpt *opts(QWidget *main)
{
    auto *m = qobject_cast<TFormMainVyk *>(main);
    return m ? m->GetStationOptions() : nullptr;
}

// A frame alone in a small window.
QWidget *host(QWidget *main, const char *name, int w, int h, const std::function<QWidget *(QWidget *)> &make)
{
    // The host is a child of the main window, and the frame is made with the host as its parent,
    // so destroying the host destroys the frame too. The frame has to be a widget of its own that
    // the layout can stretch to w by h.
    auto *win = new QWidget(main, Qt::Window);
    win->setObjectName(QLatin1String(name));
    auto *l = new QVBoxLayout(win);
    l->addWidget(make(win));
    win->resize(w, h);
    return win;
}

// The kind is also the slot in the array, so it must lie between 0 and 3. Kinds 1, 2 and 3 are
// used below, which lets the three confirmation windows be open together, each on its own record.
TWeighingItem *sampleRecord(QWidget *main, int kind)
{
    static std::unique_ptr<TWeighingItem> r[4];
    // A new record replaces the slot's previous one and destroys it, so a returned pointer holds
    // only until the next call with the same kind.
    r[kind] = std::make_unique<TWeighingItem>(opts(main));
    r[kind]->WeighingKind = kind;
    r[kind]->CarNumber = QStringLiteral("WX 12345");
    r[kind]->WeighingTypeText = QStringLiteral("PRZYJĘCIE");
    r[kind]->ScaleName = QStringLiteral("WAGA 1");
    r[kind]->EntryMass = 32140;
    r[kind]->VehicleTare = 13500;
    r[kind]->TareDate = 46000;
    return r[kind].get();
}

// One static part serves both the dirt list and the side frame, so the pointer stays valid after
// the call. Asking again rebuilds the lines of a part that an open frame may already show.
TWeighingSingleItem *samplePart()
{
    static TWeighingSingleItem part;
    // The part outlives the call, so without this a second screen would show six lines instead of
    // three.
    part.DirtItems.clear();
    auto add = [](const char *name, double mass, int waste) {
        auto l = std::make_unique<TItemDirt>();
        l->ProductName = QString::fromUtf8(name);
        l->Mass = TDecimal::FromDouble(mass);
        l->ChoiceValue = waste;
        part.DirtItems.push_back(std::move(l));
    };
    add("Kamienie", 120, 7);
    add("Ziemia", 80, 7);
    add("Słoma", 40, 0);
    return &part;
}

} // namespace

// The entries are handed over during static initialisation, before any window can exist. For that
// reason each lambda builds its data and widgets only when it is called.
static const TScreenAdd add{
    {"FrmWeightDiv", [](QWidget *main) {
         return host(main, "FrmWeightDivHost", 620, 50, [main](QWidget *p) {
             auto *f = new TFrmWeightDiv(p);
             f->Init(opts(main));
             f->pnlDiv->show();
             f->SetSplitMode(true, false);
             f->SetDirtVisible(true, false);
             f->ShowValues(12000, 150, TDecimal::FromString(QStringLiteral("1.5")));
             return f;
         });
     }},
    {"FormWndBeforeWgtFirst", [](QWidget *main) { return new TFormWndBeforeWgt(main, true, sampleRecord(main, 1), opts(main)); }},
    {"FormWndBeforeWgtSecond", [](QWidget *main) { return new TFormWndBeforeWgt(main, true, sampleRecord(main, 2), opts(main)); }},
    {"FormWndBeforeWgtSingle", [](QWidget *main) { return new TFormWndBeforeWgt(main, true, sampleRecord(main, 3), opts(main)); }},
    {"FrameDirtList", [](QWidget *main) {
         return host(main, "FrameDirtListHost", 340, 300, [main](QWidget *p) {
             auto *f = new TFrameDirtList(p, opts(main));
             f->SetupColumns();
             f->SetPart(samplePart());
             return f;
         });
     }},
    {"FormDirtLine", [](QWidget *main) {
         // The editor gets the address of this line, so it must outlive the lambda. Name and mass
         // are set again for each window, which undoes changes left by an earlier one.
         static TItemDirt line;
         line.ProductName = QStringLiteral("Kamienie");
         line.Mass = 120;
         return new TFormDirtLine(main, opts(main), &line, 0, 0, 20000, false);
     }},
    {"FrameWeightAddings", [](QWidget *main) {
         TWeightOpt *o = opts(main);
         return host(main, "FrameWeightAddingsHost", 300, 220, [o](QWidget *p) {
             // Without options there are no switches to save or turn on, so the frame is built as
             // it is.
             if (!o)
                 return static_cast<QWidget *>(new TFrameWeightAddings(p, o));
             // Every panel shown; the station's own settings are given back at once.
             const bool saved[] = {o->MultiWeight, o->CmplWgt, o->ElemCustIncident, o->PrintIn, o->PrintOut};
             // The switches belong to the station's shared options, so they are on only while the
             // constructor runs. Left on, they would change the screens opened later.
             o->MultiWeight = o->CmplWgt = o->ElemCustIncident = o->PrintIn = o->PrintOut = true;
             auto *f = new TFrameWeightAddings(p, o);
             // The indexes follow the order of the saved array: 0 is MultiWeight and 4 is
             // PrintOut. A switch added to the array needs its line here as well.
             o->MultiWeight = saved[0];
             o->CmplWgt = saved[1];
             o->ElemCustIncident = saved[2];
             o->PrintIn = saved[3];
             o->PrintOut = saved[4];
             return static_cast<QWidget *>(f);
         });
     }},
    {"FrameExt", [](QWidget *main) {
         return host(main, "FrameExtHost", 360, 420, [main](QWidget *p) {
             // The side frame is built inside a plain panel, and the panel, not the frame, is what
             // goes into the host's layout.
             auto *panel = new QWidget(p);
             TSidePages pages;
             pages.Boxes = pages.Traffic = pages.Compositions = pages.Dirt = true;
             auto *f = new TFrameExt(panel, opts(main), pages);
             // The dirt list is filled only if the frame made one, which is why the Dirt page is
             // asked for above.
             if (f->DirtList())
                 f->DirtList()->SetPart(samplePart());
             f->PageCtrl->setCurrentIndex(TFrameExt::PageDirtIndex);
             return panel;
         });
     }},
};
