#pragma once
// The template designer window: a toolbar (save, undo, redo, preview, add a band
// or an object, delete, zoom), the pages of the template as tabs over the canvas,
// and the property panel. It edits the one template it is given: it makes no new
// report, opens no other file and keeps no list of recent files. Saving goes
// through the save rule its opener gives (SaveReport).

#include "core/vykTestSeam.h"
#include <QAction>
#include <QDialog>

#include <functional>

class QLabel;
class QScrollArea;
class QTabBar;
class QToolButton;
class TDesignCanvas;
class TDesignDocument;
class TDesignProperties;
class TDesignerTexts;

class TFormDesigner : public QDialog
{
    Q_OBJECT
public:
    TFormDesigner(TDesignDocument *Document, const TDesignerTexts *Texts, QWidget *Parent = nullptr);

    // Asked for every save: AskName when the operator chose "Save as". True when
    // the template was written (the designer then has no pending change).
    std::function<bool(TDesignDocument &Document, bool AskName)> SaveReport;
    // Offscreen tests and callers without a screen take the modal show over.
    static TTestSeam<void(TFormDesigner &)> ExecHook;
    // Shows the window modally (or hands it to ExecHook).
    void Execute();

    bool Save(bool AskName);
    void Preview();
    void ApplyTexts();

    TDesignDocument *Document() const { return m_doc; }
    TDesignCanvas *Canvas = nullptr;
    TDesignProperties *Properties = nullptr;
    QTabBar *tabPages = nullptr;
    QAction *actSave = nullptr;
    QAction *actSaveAs = nullptr;
    QAction *actUndo = nullptr;
    QAction *actRedo = nullptr;
    QAction *actPreview = nullptr;
    QAction *actAddBand = nullptr;
    QAction *actAddText = nullptr;
    QAction *actAddLine = nullptr;
    QAction *actAddRect = nullptr;
    QAction *actAddPicture = nullptr;
    QAction *actAddBarcode = nullptr;
    QAction *actDelete = nullptr;
    QAction *actZoomIn = nullptr;
    QAction *actZoomOut = nullptr;
    QAction *actCloseDesigner = nullptr;

protected:
    void closeEvent(QCloseEvent *Event) override;
    void reject() override;

private:
    // False when the operator keeps the window open.
    bool MayClose();
    void UpdateActions();
    void UpdatePages();
    void UpdateStatus();

    TDesignDocument *m_doc;
    const TDesignerTexts *m_texts;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_status = nullptr;
    QToolButton *m_bandButton = nullptr;
    bool m_closing = false;
};
