#pragma once
// The designer's canvas: one page of the template drawn as its bands one under the
// other, each with a caption bar, and the bands' objects painted by the engine's
// own painter. Objects are selected with the mouse or Tab, moved and resized by
// dragging (the handles of the selection, a band's lower edge) or by the arrow
// keys (Shift: the size), always on the template's grid: millimetres, or
// character columns and lines for dot-matrix templates.

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <vector>

#include "designer/cDesignDocument.h"

class TDesignerTexts;

class TDesignCanvas : public QWidget
{
    Q_OBJECT
public:
    TDesignCanvas(TDesignDocument *Document, const TDesignerTexts *Texts, QWidget *Parent = nullptr);

    // Screen pixels per millimetre at zoom 1 (96 dpi).
    static constexpr double BasePxPerMm = 96.0 / 25.4;
    double Zoom() const { return m_zoom; }
    void SetZoom(double Zoom);
    double PxPerMm() const { return BasePxPerMm * m_zoom; }

    // One band strip as laid out.
    struct TRow
    {
        TDesignPath Path;
        vykreport::TReportBand *Band = nullptr;
        int Depth = 0;
        int CaptionTop = 0;
        int BodyTop = 0;
        int BodyHeight = 0;
    };
    const std::vector<TRow> &Rows() const { return m_rows; }
    // Where things are on the canvas (for the mouse and the tests).
    QRect ItemRect(const TDesignPath &Path) const;
    QRect BandBody(const TDesignPath &Path) const;
    TDesignPath HitTest(const QPoint &Pos) const;
    int ContentLeft() const;

    QSize sizeHint() const override;

public Q_SLOTS:
    void Relayout();

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    bool focusNextPrevChild(bool Next) override;

private:
    enum TDrag { DragNone, DragMove, DragResize, DragBand };
    const TRow *RowOf(const TDesignPath &Path) const;
    QString Caption(const TRow &Row) const;
    int HandleAt(const QPoint &Pos) const; // 0..7 of the selected item, -1 none
    void SelectNext(bool Forward);
    void PaintBand(QPainter &P, const TRow &Row);

    TDesignDocument *m_doc;
    const TDesignerTexts *m_texts;
    double m_zoom = 1.0;
    std::vector<TRow> m_rows;
    int m_pageBottom = 0;
    TDrag m_drag = DragNone;
    int m_handle = -1;
    QPoint m_pressPos;
    QRectF m_startRect;
    double m_startHeight = 0;
    TDesignPath m_dragPath;
    bool m_dragChanged = false;
};
