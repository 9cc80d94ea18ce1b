// The weighing window's packaging (Ctrl+O): the packaging window for the part of the
// chosen split tab, and the side panel's containers page showing that part's lines.
// The lines travel with the part and are stored with the weighing.
#include <QTabBar>

#include "shell/vykWeightClasses.h"
#include "weighing/frames/frameExt.h"
#include "weighing/window/frmBoxList.h"
#include "weighing/window/frmDoubleWeight.h"

TWeighingSingleItem *TFormDoubleWeight::packagingPart()
{
    const int index = TabSetDivider && TabSetDivider->isVisible() ? GetActivePartIndex() : 0;
    return m_ctl.Record().GetActivePart(index);
}

bool TFormDoubleWeight::HasPackagingPage() const
{
    return FrameExt && FrameExt->Pages().Boxes && qobject_cast<TFramePackage *>(FrameExt->PackageFrame());
}

void TFormDoubleWeight::AkcOpakExecute()
{
    HidePlateDropDown();
    if (!HasPackagingPage())
        return;
    TWeighingSingleItem *part = packagingPart();
    if (!part)
        return;
    auto *f = TFormBoxList::CreateForWeighing(this, m_options->CointainerChName, &part->Boxes, m_options,
                                              m_ctl.Module());
    f->exec();
    delete f;
    ShowPartPackaging();
}

void TFormDoubleWeight::ShowPartPackaging()
{
    if (!HasPackagingPage())
        return;
    TWeighingSingleItem *part = packagingPart();
    auto *frame = static_cast<TFramePackage *>(FrameExt->PackageFrame());
    frame->SetPackagingAction(AkcOpak);
    frame->BindPart(part ? &part->Boxes : nullptr);
    frame->ShowWeighing(part ? part->Boxes : TBoxOper());
}
