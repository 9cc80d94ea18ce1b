#pragma once
// The wagon-set page of the weighing window's side panel ("  Lista składów:"): the
// active sets (the current one chosen when there is one), the chosen set's wagons
// with their weighing counts, "Wstaw wagon" (the wagon's data set into the weighing
// being prepared, linked to the wagon when stored), the wagon-set window and the
// set reports.
#include <QFrame>

#include <memory>
#include <vector>

#include "stock/wagonsets/modComposition.h"
#include "weighing/frames/CompositionPanel.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTableView;
class QToolBar;

namespace sidewin {
class TSideGrid;
}

class TFrameCompositionList : public QFrame, public ICompositionPanel
{
    Q_OBJECT
public:
    TFrameCompositionList(QWidget *Owner, TWeightOpt *Options);
    ~TFrameCompositionList() override;

    void LoadCompositions(int SetId) override;
    int GetSelectedCompositionId() const override;
    void RefreshWagons() override;
    void SetInsertVisible(bool Visible) override;
    void SetControlsEnabled(bool Enabled) override;
    void ReleaseData();
    void SetLargeFonts();

    void CmbBoxCompChange();
    void actInsertValuesExecute();
    void actCompManageExecute();
    void PreviewReport(int Kind);

    QComboBox *CmbBoxComp;
    QLabel *LblCreatedValue;
    QToolBar *ToolBarComp;
    QAction *actInsertValues, *btnSep1, *actCompManage, *actPreview;
    QAction *actPrint23, *actPrint0, *actPrint1, *actPrint2, *actPrint3, *actPrintNettoDecl;
    QMenu *pmReceipt;
    QTableView *DBGrid;
    sidewin::TSideGrid *Grid = nullptr;

    bool ControlsEnabled() const { return m_enabled; }
    const std::vector<std::unique_ptr<TCompositionItem>> &Sets() const { return m_sets; }

private:
    void applyEnabled();
    TWeightOpt *m_options;
    std::vector<std::unique_ptr<TCompositionItem>> m_sets;
    bool m_enabled = false;
    bool m_insertVisible = true;
    bool m_released = false;
};
