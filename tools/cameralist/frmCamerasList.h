#pragma once
// Vidra's window: the camera command list as a tree of camera makes and their
// commands, a letter bar to jump to a make, the camera's address to fill into
// the chosen command, and "Copy and close", which puts the result on the
// clipboard and ends the program.

#include <QWidget>

#include <array>
#include <memory>
#include <vector>

#include "tools/cameralist/cTreeViewFile.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

inline constexpr const char *VidraTitle = "Vidra";

class TFormCamerasList : public QWidget
{
    Q_OBJECT
public:
    explicit TFormCamerasList(QWidget *Parent = nullptr);
    ~TFormCamerasList() override;

    // The start (without the program's own name): the token, then the
    // language. False when the program ends without a window.
    bool FormCreate(const QStringList &Params);
    // The texts of the language ("en", "pl", "de", "cz" or empty for English).
    void SetTexts();

    // The first show's work (normally from a timer): the list, the letter bar,
    // the first sort. False when the list could not be loaded.
    bool LoadList();
    void FirstShowTimer();
    // Sorts the categories by name in the header's direction, then reverses it.
    void SortCategories();
    void LetterClicked(int Letter); // 0 = "A"
    void NodeChosen();
    void TreeRightClick(const QPoint &Position);
    void edtIPCamChange();
    void akcCopyToClipBoard();

    // What a tree item stands for.
    const TTreeViewFile *NodeOf(const QTreeWidgetItem *Item) const;

    QString ListFile;
    QString Language;
    QString CurrentIp;
    QString PreviousIp;
    bool FirstShow = true;
    Qt::SortOrder SortOrder = Qt::AscendingOrder;

    QLabel *PnlBackground = nullptr; // its caption shows while the list is hidden
    QWidget *PnlList = nullptr;
    std::array<QLabel *, 26> Letters{};
    QTreeWidget *treeBasic = nullptr;
    QWidget *PnlBottom = nullptr;
    QLabel *lblAddressIP = nullptr;
    QLineEdit *edtIPCam = nullptr;
    QLineEdit *memIPAddress = nullptr;
    QPushButton *btnCopy = nullptr;
    QAction *actCopy = nullptr;
    QMenu *PopupMenu = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QTimer *TimerShow = nullptr;

protected:
    void showEvent(QShowEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void ShowChosen(const QTreeWidgetItem *Item);
    void FillAddress();
    void CentreProgress();
    void SetLetterHover(QLabel *Letter, bool Hover);

    std::vector<std::unique_ptr<TTreeViewFile>> m_nodes;
};
