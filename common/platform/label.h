#pragma once

#include "fluent.h"

#include <QLabel>
#include <memory>

namespace kit {

class LabelDrag;

// A label: text broken at blanks within its box, opaque in the button-face
// colour unless made transparent. A transparent label paints nothing but
// still takes clicks over its whole rectangle. A disabled label lets clicks
// and drops through to whatever lies beneath it.
//
// With automatic drag a press starts dragging an outline of the label; the
// release delivers dragDropped(source) to the topmost enabled label under the
// pointer (the source itself included). Esc, or a release over anything that
// is not a label, cancels.
class Label
    : public QLabel
    , public Fluent<Label>
{
    Q_OBJECT
public:
    Label(QWidget *parent, const QString &name);
    ~Label() override;

    Label *caption(const QString &text);
    Label *transparent();
    Label *background(ColorRef colour);
    Label *border();
    Label *align(Qt::Alignment alignment);
    Label *autoDrag();

    // Both kept for the tests.
    bool isAutoDrag() const { return m_autoDrag; }
    bool isDragging() const { return m_drag != nullptr; }

signals:
    void clicked();
    void dragDropped(kit::Label *source);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void finishDrag(const QPoint &windowPos);
    void cancelDrag();

    bool m_autoDrag = false;
    bool m_pressed = false;
    std::unique_ptr<LabelDrag> m_drag;
};

} // namespace kit
