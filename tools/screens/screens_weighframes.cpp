// The frames and small windows the weighing windows embed: the split-and-dirt row
// and the confirmation window before a measurement.
#include "tools/screens/Screens.h"

#include <QVBoxLayout>

#include "shell/frmMainVyk.h"
#include "weighing/frames/frameWeightDiv.h"
#include "weighing/frames/frmWndBeforeWgt.h"
#include "weighing/record/WeighingItem.h"

namespace {

TWeightOpt *opts(QWidget *main)
{
    auto *m = qobject_cast<TFormMainVyk *>(main);
    return m ? m->GetStationOptions() : nullptr;
}

// A frame alone in a small window.
QWidget *host(QWidget *main, const char *name, int w, int h, const std::function<QWidget *(QWidget *)> &make)
{
    auto *win = new QWidget(main, Qt::Window);
    win->setObjectName(QLatin1String(name));
    auto *l = new QVBoxLayout(win);
    l->addWidget(make(win));
    win->resize(w, h);
    return win;
}

TWeighingItem *sampleRecord(QWidget *main, int kind)
{
    static std::unique_ptr<TWeighingItem> r[4];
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

} // namespace

static const TScreenAdd add{
    {"FrmWeightDiv", [](QWidget *main) {
         return host(main, "FrmWeightDivHost", 620, 50, [main](QWidget *p) {
             auto *f = new TFrmWeightDiv(p);
             f->Init(opts(main));
             f->pnlDiv->show();
             f->SetSplitMode(true, false);
             f->SetDirtVisible(true, false);
             f->ShowValues(12000, 150, 1.5);
             return f;
         });
     }},
    {"FormWndBeforeWgtFirst", [](QWidget *main) { return new TFormWndBeforeWgt(main, true, sampleRecord(main, 1), opts(main)); }},
    {"FormWndBeforeWgtSecond", [](QWidget *main) { return new TFormWndBeforeWgt(main, true, sampleRecord(main, 2), opts(main)); }},
    {"FormWndBeforeWgtSingle", [](QWidget *main) { return new TFormWndBeforeWgt(main, true, sampleRecord(main, 3), opts(main)); }},
};
