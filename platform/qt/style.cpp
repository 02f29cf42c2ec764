#include "platform/qt/style.h"

#include "platform/qt/pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>

#include <initializer_list>

namespace platform::detail {

namespace {

// Fusion with the menu bar's overflow arrows read from the toolkit's own pictures by the built-in
// PNG reader. Every other request goes to Fusion; so do these where the pictures are missing.
class Style : public QProxyStyle {
public:
    Style() : QProxyStyle(QStringLiteral("Fusion")) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        QIcon own;
        if (icon == SP_ToolBarHorizontalExtensionButton) {
            // The direction as Fusion takes it: from the option, else the application's.
            const bool rtl = option != nullptr ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
            own = FromPictures(rtl ? "toolbar-ext-h-rtl-" : "toolbar-ext-h-", {8, 16, 32});
        } else if (icon == SP_ToolBarVerticalExtensionButton) {
            own = FromPictures("toolbar-ext-v-", {5, 10, 20});
        }
        return own.isNull() ? QProxyStyle::standardIcon(icon, option, widget) : own;
    }

private:
    // The toolkit's pictures <stem><size>.png, one a size; an empty icon if any is missing.
    static QIcon FromPictures(const char* stem, std::initializer_list<int> sizes) {
        QIcon icon;
        for (const int size : sizes) {
            const QString name = QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1%2.png")
                                     .arg(QLatin1String(stem))
                                     .arg(size);
            const QImage image = QFile::exists(name) ? ReadPicture(name) : QImage();
            if (image.isNull()) {
                return {};
            }
            icon.addPixmap(QPixmap::fromImage(image));
        }
        return icon;
    }
};

} // namespace

QStyle* CreateStyle() {
    return new Style;
}

} // namespace platform::detail
