#include "picturebox.h"

#include <QMouseEvent>
#include <QPainter>

namespace kit {

class PictureBox::ClientArea : public QWidget {
public:
    explicit ClientArea(PictureBox* box) : QWidget(box), box_(box) {}

    Picture picture;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        drawStretched(painter, picture, rect());
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        pressed_ = event->button() == Qt::LeftButton;
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const bool wasPressed = pressed_;
        pressed_ = false;
        if (wasPressed && event->button() == Qt::LeftButton
            && rect().contains(event->position().toPoint()))
            emit box_->clicked();
    }

private:
    PictureBox* box_;
    bool pressed_ = false;
};

PictureBox::PictureBox(QWidget* parent, const QString& name)
    : QFrame(parent), client_(new ClientArea(this))
{
    setObjectName(name);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setLineWidth(2);
    setFocusPolicy(Qt::StrongFocus);
}

PictureBox* PictureBox::picture(const Picture& picture)
{
    client_->picture = picture;
    client_->update();
    return this;
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    client_->setGeometry(contentsRect());
}

QWidget* PictureBox::client() const { return client_; }

} // namespace kit
