#pragma once

#include <QWidget>

class NetworkImage;

// The picture of a product on an invoice line, 80 by 89 with rounded corners: an "http(s)"
// address is loaded from the network, and anything else, a failed load or no picture shows the
// placeholder (a very light grey box with a thin border and a picture icon). Paths the server
// gives are never read from this machine's disk.
class InvoiceProductThumb : public QWidget {
    Q_OBJECT
public:
    explicit InvoiceProductThumb(const QString& pathOrAddress, QWidget* parent = nullptr);

    // True when the picture is loaded (or loading) from the network; false for the placeholder.
    bool loadsFromNetwork() const { return m_image != nullptr; }
    static bool isNetworkAddress(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NetworkImage* m_image = nullptr;
};
