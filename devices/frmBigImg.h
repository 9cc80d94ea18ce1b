#pragma once
// The picture viewer of one weighing (its entry or exit pictures, each with the
// picture of an earlier part right after it) or of a list of files (the gate
// log), with preview and printing. One viewer at a time: callers create it only
// while FormBigImg is empty and show it modally; it frees itself when closed.

#include "core/vykTestSeam.h"
#include <functional>
#include <QDialog>
#include <QImage>
#include <QStringList>

class QAction;
class QMenu;
class QTabWidget;

class TFormBigImg : public QDialog
{
    Q_OBJECT
public:
    // One weighing's pictures: number 1 the entry (or single) pass, 2 the exit pass.
    TFormBigImg(QWidget *Owner, const QString &Folder, int WeighingNumber, int WeighingId);
    // Up to twelve given files.
    static TFormBigImg *CreateForFiles(QWidget *Owner, const QStringList &Files);
    ~TFormBigImg() override;

    // One entry per tab in tab order, hidden tabs included (empty for a missing file).
    QStringList FileList() const { return m_files; }
    QTabWidget *PageCtrl;
    int VisibleTabCount() const;
    // The file of the tab at a position; empty when it has none.
    QString FileOfTab(int Tab) const { return m_files.value(Tab); }
    QSize WidestTallest() const { return QSize(m_widest, m_tallest); }
    // The size the pictures ask for: the largest picture, the two strips and a
    // margin, within the screen less 50 pixels (the buttons may ask for more).
    QSize ClientSizeForPictures() const;

    QAction *AkcPreview;
    QAction *AkcPrint;
    QAction *AkcPrintOne;
    QAction *AkcPrintAll;
    QAction *AkcClose;

    // Where the preview copy goes and what opens it (the tests replace the opener).
    static QString PreviewCopyName(int WeighingId);
    std::function<void(const QString &)> OpenFile;

    void AkcPreviewExecute();
    QStringList PrintOneFiles() const;
    QStringList PrintAllFiles() const;

protected:
    void showEvent(QShowEvent *) override;

private:
    explicit TFormBigImg(QWidget *Owner);
    void Build();
    void AddPictureTab(const QString &File, int Position, const QString &Caption);

    QStringList m_files;
    int m_widest = 0;
    int m_tallest = 0;
    int m_id = 0;
    int m_number = 0;
    QString m_folder;
    QMenu *pmPrint = nullptr;
    QWidget *Panel1 = nullptr;
    QWidget *PnlBottom = nullptr;
};

extern TFormBigImg *FormBigImg;

// Printing of weighing pictures through one template. Until the station's report
// engine takes it over, the pictures go to the printer one per page at their own
// size when they fit and scaled into the page when they do not.
class TManagerPicturePrint
{
public:
    // True when something was handed to the print preview; false when none of
    // the files exists or the template is missing.
    bool Print(const QStringList &Files);
    // The files that would print, in order.
    QStringList PrintableFiles(const QStringList &Files) const;
    // The template the pictures print through.
    static QString TemplateFile();
    // How a picture of that size is placed in the template's picture object:
    // at its own size when smaller in both directions, else stretched into it.
    static bool PrintsAtOwnSize(const QSize &Picture, const QSize &Object);
    // What the preview shows, for the tests: the page images of the last Print.
    TTestSeam<bool(const QStringList &Files)> ShowPreview;
    // The station's printouts print the pictures through their report template
    // (false: the template is missing or nothing was laid out, which it tells);
    // without them the pictures go one to a page.
    std::function<bool(const QStringList &Files)> PrintThroughTemplate;
};

TManagerPicturePrint *GetPicturePrintManager();
void FreePicturePrintManager();
