#pragma once

#include <QWindow>

// A plain native window that another engine renders video into. While blank, its client area is painted
// black whenever it is exposed or resized, so nothing stale shows through.
class NativeVideoWindow : public QWindow {
    Q_OBJECT

public:
    explicit NativeVideoWindow(QWindow* parent = nullptr);

    [[nodiscard]] bool blank() const { return m_blank; }
    // Only records the flag; the next expose or resize paints.
    void setBlank(bool blank) { m_blank = blank; }
    // Paints the client area black now; skipped while the window has no native window yet.
    void paintBlack();

protected:
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_blank = true;
};
