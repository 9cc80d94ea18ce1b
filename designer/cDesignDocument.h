#pragma once
// The template being edited in the designer: the engine's own objects (pages,
// bands, items) loaded from the file, the selection, and the undo history.
//
// Every change is made on the objects and then recorded with Changed(): the
// history keeps the template's whole text before and after, so undo and redo put
// back exactly what was there (a template is a few tens of kilobytes). Objects are
// named by their place (page, nested band indices, item index), which survives
// undo and redo where pointers would not.

#include <QByteArray>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QUndoStack>

#include <memory>
#include <vector>

#include "printouts/engine/vykReport.h"

// The place of a page, a band or an item in the template.
struct TDesignPath
{
    int Page = -1;
    std::vector<int> Bands; // indices from the page's bands down through child bands
    int Item = -1;

    bool IsNone() const { return Page < 0; }
    bool IsPage() const { return Page >= 0 && Bands.empty(); }
    bool IsBand() const { return !Bands.empty() && Item < 0; }
    bool IsItem() const { return !Bands.empty() && Item >= 0; }
    TDesignPath BandPath() const
    {
        TDesignPath p = *this;
        p.Item = -1;
        return p;
    }
    bool operator==(const TDesignPath &o) const { return Page == o.Page && Bands == o.Bands && Item == o.Item; }
    bool operator!=(const TDesignPath &o) const { return !(*this == o); }
    QString Key() const;
};

class TDesignDocument : public QObject
{
    Q_OBJECT
public:
    explicit TDesignDocument(QObject *Parent = nullptr);
    ~TDesignDocument() override;

    // Loads a template; false with the engine's reason in Error.
    bool Load(const QString &FileName, QString *Error);
    // Writes the template whole or not at all; on success the history is clean and
    // FileName() the new file.
    bool Save(const QString &FileName, QString *Error);

    QString FileName() const { return m_fileName; }
    vykreport::TReport &Report() { return *m_report; }
    const vykreport::TReport &Report() const { return *m_report; }
    bool IsDotMatrix() const { return m_report->DotMatrix; }
    bool IsModified() const { return !m_undo.isClean(); }
    QUndoStack *UndoStack() { return &m_undo; }
    // The template's current text (what Save writes).
    QByteArray Text() const { return m_state; }

    // The grid: a millimetre, or one character column and one line for dot-matrix
    // templates.
    double GridX() const;
    double GridY() const;
    double SnapX(double mm) const;
    double SnapY(double mm) const;

    // Objects by place (null when there is none).
    vykreport::TReportPage *PageAt(const TDesignPath &Path) const;
    vykreport::TReportBand *BandAt(const TDesignPath &Path) const;
    vykreport::TReportItem *ItemAt(const TDesignPath &Path) const;
    // The place of the first object with that name; none when missing.
    TDesignPath Find(const QString &Name) const;

    const TDesignPath &Selection() const { return m_selection; }
    void Select(const TDesignPath &Path);

    // Records a change made on the objects. Changes with the same MergeKey in a
    // row (the arrow keys moving one item) make one step of the history.
    void Changed(const QString &Description, const QString &MergeKey = QString());

    // Edits of the selection, each one step of the history.
    bool MoveSelection(double DxMm, double DyMm);   // items
    bool ResizeSelection(double DwMm, double DhMm); // items; bands take the height
    void SetItemRect(const TDesignPath &Path, const QRectF &Rect, const QString &Description);
    void SetBandHeight(const TDesignPath &Path, double Height, const QString &Description);
    // A new band of the kind: headers, footers, groups, details and children go
    // into the selected data band (or the band holding the selected item), the
    // others at the end of the current page. Selects it.
    TDesignPath AddBand(vykreport::TBandKind Kind);
    // A new item in the selected band (or the band of the selected item). Selects it.
    TDesignPath AddItem(vykreport::TObjectKind Kind);
    // Deletes the selected item or band; a page is never deleted.
    bool DeleteSelection();
    // The page shown (the selection's, else the first).
    int CurrentPage() const;
    void SetCurrentPage(int Page);
    // A name no object of the template has: Prefix followed by the lowest free number.
    QString UniqueName(const QString &Prefix) const;

    // Restores a recorded state (the history's commands).
    void Restore(const QByteArray &State, const TDesignPath &Selection);

Q_SIGNALS:
    // The objects changed (an edit, undo, redo, load).
    void DocumentChanged();
    void SelectionChanged();

private:
    std::unique_ptr<vykreport::TReport> m_report;
    QString m_fileName;
    QByteArray m_state;
    TDesignPath m_selection;
    int m_page = 0;
    QUndoStack m_undo;
    bool LoadState(const QByteArray &State, QString *Error);
    std::vector<std::unique_ptr<vykreport::TReportBand>> *BandList(const TDesignPath &Path) const;
};
