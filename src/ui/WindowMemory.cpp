#include "ui/WindowMemory.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QStringList>

#include "config/ConfigStore.h"
#include "ui/ControlText.h"
#include "ui/DialogBuilder.h"
#include "ui/DialogResource.h"

namespace kestrovan {

namespace {

constexpr const char* kGeometryKey = "WINDOW_GEOMETRY";
constexpr const char* kTemplateFolderKey = "LAST_TEMPLATE_FOLDER";

struct RememberedField
{
    int id;
    const char* key;
};

constexpr RememberedField kRememberedFields[] = {
    {control::kNewX, "FIELD_WEST_TO_EAST"}, {control::kNewY, "FIELD_NORTH_TO_SOUTH"},
    {control::kRotation, "FIELD_ROTATION"}, {control::kOriginX, "FIELD_ORIGIN_X"},
    {control::kOriginY, "FIELD_ORIGIN_Y"},  {control::kDistance, "FIELD_DISTANCE"},
    {control::kAngle, "FIELD_ANGLE"},       {control::kPointCount, "FIELD_POINT_COUNT"},
};

// Far beyond any screen, and small enough that no sum of them overflows; a window system takes no larger window.
constexpr int kPositionLimit = 100000;
constexpr int kSizeLimit = 16384;
// How much of the window must lie on a screen for it to be found there again.
constexpr int kVisibleWidth = 100;
constexpr int kVisibleHeight = 50;

bool OnSomeScreen(const QRect& geometry)
{
    const auto screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        const QRect visible = geometry.intersected(screen->availableGeometry());
        if (visible.width() >= kVisibleWidth && visible.height() >= kVisibleHeight) {
            return true;
        }
    }
    return false;
}

// The configuration drops leading blanks from a value, so they go before it is kept.
std::string WithoutLeadingBlanks(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

} // namespace

std::string WindowMemory::Restore(QWidget& dialog, const ConfigStore& config)
{
    for (const RememberedField& field : kRememberedFields) {
        auto* edit = qobject_cast<QLineEdit*>(FindControl(dialog, field.id));
        if (edit != nullptr && config.HasKey(field.key)) {
            edit->setText(Utf8ToUtf16(config.GetValue(field.key)));
        }
    }
    const std::optional<QRect> geometry = ParseGeometry(config.GetValue(kGeometryKey));
    if (geometry) {
        const QRect restored(geometry->topLeft(), geometry->size().expandedTo(dialog.minimumSize()));
        if (OnSomeScreen(restored)) {
            dialog.setGeometry(restored);
        } else {
            dialog.resize(restored.size());
        }
    }
    return config.GetValue(kTemplateFolderKey);
}

void WindowMemory::Remember(const QWidget& dialog, ConfigStore& config, const std::string& templateFolder)
{
    for (const RememberedField& field : kRememberedFields) {
        const auto* edit = qobject_cast<const QLineEdit*>(FindControl(dialog, field.id));
        if (edit != nullptr) {
            config.SetValue(field.key, WithoutLeadingBlanks(Utf16ToUtf8(edit->text())));
        }
    }
    config.SetValue(kGeometryKey, GeometryText(dialog.geometry()));
    config.SetValue(kTemplateFolderKey, templateFolder);
}

std::optional<QRect> WindowMemory::ParseGeometry(const std::string& text)
{
    const QStringList parts = Utf8ToUtf16(text).split(QLatin1Char(','));
    if (parts.size() != 4) {
        return std::nullopt;
    }
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toInt(&ok, 10);
        if (!ok || values[i] < -kPositionLimit || values[i] > kPositionLimit) {
            return std::nullopt;
        }
    }
    if (values[2] <= 0 || values[3] <= 0 || values[2] > kSizeLimit || values[3] > kSizeLimit) {
        return std::nullopt;
    }
    return QRect(values[0], values[1], values[2], values[3]);
}

std::string WindowMemory::GeometryText(const QRect& geometry)
{
    return std::to_string(geometry.x()) + "," + std::to_string(geometry.y()) + "," + std::to_string(geometry.width()) +
           "," + std::to_string(geometry.height());
}

} // namespace kestrovan
