#pragma once
// "WAŻENIA / SKŁAD WAGONU" ("Przypisz ważenia do składu"): weighings made wagon by
// wagon are paired with the wagons of a set by position (weighing n with wagon n).
// The operator chooses the set, moves wagons and drops weighings until the two
// lists line up, compares the weighed nets with the declared ones and confirms:
// the pairs are stored in one transaction (all or none). On OK the caller's id
// list holds the weighings that stayed and the result item the chosen set.
#include <QDialog>
#include <QList>
#include <QPointer>

#include <memory>
#include <vector>

#include "stock/wagonsets/modComposition.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

class TFormCompWeighingList : public QDialog
{
    Q_OBJECT
public:
    TFormCompWeighingList(QWidget *Owner, TWeightOpt *Options, TSimpleItem *Result, QList<int> *WeighingIds,
                          std::vector<std::unique_ptr<TItemTrainWeighing>> *Wagons);
    ~TFormCompWeighingList() override;

    int GetSelectedCompositionId() const;
    void LoadCompositions(int SetId);
    void ShowWeighings();
    void ShowWagons(int WagonEntryId);
    void MoveWagon(int By); // -1 up, +1 down
    void actWeighDeleteExecute();
    void actCompositionExecute();
    void AkcOkExecute();

    QTreeWidget *lvWeighing, *lvTrain;
    QComboBox *CmbBoxComp;
    QLabel *lblSumNetDecl, *lblSumNetWeighing, *lblSumNetDiff;
    QAction *actTrainUp, *actTrainDown, *actComposition, *actWeighDelete, *AkcOk, *AkcCancel;
    QPushButton *BtnOk, *BtnCancel;

    const std::vector<std::unique_ptr<TItemCompositionWeighing>> &Weighings() const { return m_weighings; }

private:
    TWeightOpt *m_options;
    TSimpleItem *m_result;
    QList<int> *m_ids;
    std::vector<std::unique_ptr<TItemTrainWeighing>> *m_wagons;
    std::vector<std::unique_ptr<TCompositionItem>> m_sets;
    std::vector<std::unique_ptr<TItemCompositionWeighing>> m_weighings;
};

extern QPointer<TFormCompWeighingList> FormCompWeighingList;
