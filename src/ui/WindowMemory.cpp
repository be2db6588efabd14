#include "ui/WindowMemory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSettings>
#include <QStringList>
#include <QVariant>

#include <algorithm>

#include <utility>

#include "config/ConfigStore.h"
#include "ui/ControlLookup.h"
#include "ui/ControlText.h"

namespace kestrovan {

namespace {

constexpr const char* kGeometryKey = "Window/Geometry";
constexpr const char* kTemplateFolderKey = "Templates/LastFolder";
// The choices of how copies are written: the Heights drop-down by its position, and the check boxes.
constexpr const char* kHeightsKey = "Copies/Heights";
constexpr const char* kUniqueNamesKey = "Copies/UniqueNames";
constexpr const char* kTurnWithLineKey = "Copies/TurnWithLine";
constexpr const char* kMoveLookAlikesKey = "Copies/MoveLookAlikes";
constexpr const char* kMapPictureKey = "Map/Picture";
constexpr const char* kMapSizeKey = "Map/Size";
// The names kept for each template: an array of its path and its names.
constexpr const char* kKeptNamesArray = "KeptNames";
constexpr const char* kKeptPathKey = "Template";
constexpr const char* kKeptNamesKey = "Names";
// The keys an older version kept in the program configuration file.
constexpr const char* kOldGeometryKey = "WINDOW_GEOMETRY";
constexpr const char* kOldTemplateFolderKey = "LAST_TEMPLATE_FOLDER";

struct RememberedField
{
    const char* name;   // the field's object name
    const char* key;    // in the state file
    const char* oldKey; // in the configuration of an older version
};

constexpr RememberedField kRememberedFields[] = {
    {"newXEdit", "Fields/WestToEast", "FIELD_WEST_TO_EAST"},
    {"newYEdit", "Fields/NorthToSouth", "FIELD_NORTH_TO_SOUTH"},
    {"rotationEdit", "Fields/Rotation", "FIELD_ROTATION"},
    {"originXEdit", "Fields/OriginX", "FIELD_ORIGIN_X"},
    {"originYEdit", "Fields/OriginY", "FIELD_ORIGIN_Y"},
    {"distanceEdit", "Fields/Distance", "FIELD_DISTANCE"},
    {"angleEdit", "Fields/Angle", "FIELD_ANGLE"},
    {"pointCountEdit", "Fields/PointCount", "FIELD_POINT_COUNT"},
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

QLineEdit* FieldOf(const QWidget& dialog, const RememberedField& field)
{
    return qobject_cast<QLineEdit*>(FindControl(dialog, field.name));
}

// The state an older version kept in the configuration: fields, "x,y,width,height" and the folder.
std::string RestoreFromConfig(QWidget& dialog, const ConfigStore& config)
{
    for (const RememberedField& field : kRememberedFields) {
        QLineEdit* edit = FieldOf(dialog, field);
        if (edit != nullptr && config.HasKey(field.oldKey)) {
            edit->setText(Utf8ToUtf16(config.GetValue(field.oldKey)));
        }
    }
    const std::optional<QRect> geometry = WindowMemory::ParseGeometry(config.GetValue(kOldGeometryKey));
    if (geometry) {
        const QRect restored(geometry->topLeft(), geometry->size().expandedTo(dialog.minimumSize()));
        if (OnSomeScreen(restored)) {
            dialog.setGeometry(restored);
        } else {
            dialog.resize(restored.size());
        }
    }
    return config.GetValue(kOldTemplateFolderKey);
}

// A text the state file holds for the key; a hand-edited file may hold a list or nothing there.
std::optional<QString> TextValue(const QSettings& settings, const char* key)
{
    const QVariant value = settings.value(QString::fromLatin1(key));
    if (value.metaType().id() != QMetaType::QString) {
        return std::nullopt;
    }
    return value.toString();
}

} // namespace

std::string WindowMemory::Restore(QWidget& dialog, const std::string& statePath, const ConfigStore& config)
{
    const QString path = Utf8ToUtf16(statePath);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return RestoreFromConfig(dialog, config);
    }
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        // A broken file is as good as none; it is written anew at the next close.
        return std::string();
    }
    for (const RememberedField& field : kRememberedFields) {
        QLineEdit* edit = FieldOf(dialog, field);
        const std::optional<QString> text = TextValue(settings, field.key);
        if (edit != nullptr && text) {
            edit->setText(*text);
        }
    }
    if (auto* heights = dialog.findChild<QComboBox*>(QStringLiteral("heightsBox"))) {
        const int index = TextValue(settings, kHeightsKey).value_or(QString()).toInt();
        heights->setCurrentIndex(index >= 0 && index < heights->count() ? index : 0);
    }
    for (const auto& [name, key] : {std::pair{"uniqueNamesBox", kUniqueNamesKey},
                                    {"turnWithLineBox", kTurnWithLineKey},
                                    {"moveLookAlikesBox", kMoveLookAlikesKey}}) {
        if (auto* box = dialog.findChild<QCheckBox*>(QString::fromLatin1(name))) {
            box->setChecked(TextValue(settings, key).value_or(QString()) == QStringLiteral("true"));
        }
    }
    const QVariant geometry = settings.value(QString::fromLatin1(kGeometryKey));
    if (geometry.metaType().id() == QMetaType::QByteArray) {
        // Qt checks what it reads and keeps the window on a screen; anything else leaves it as it is.
        dialog.restoreGeometry(geometry.toByteArray());
    }
    return Utf16ToUtf8(TextValue(settings, kTemplateFolderKey).value_or(QString()));
}

WindowMemory::RememberedMap WindowMemory::RestoreMap(const std::string& statePath)
{
    const QString path = Utf8ToUtf16(statePath);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return {};
    }
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        return {};
    }
    return {TextValue(settings, kMapPictureKey).value_or(QString()),
            TextValue(settings, kMapSizeKey).value_or(QString())};
}

bool WindowMemory::Remember(const QWidget& dialog, const std::string& statePath, const std::string& templateFolder,
                            const std::vector<std::string>& notKept, const RememberedMap& map,
                            const KeptNameMap& keptNames)
{
    const QString path = Utf8ToUtf16(statePath);
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    // QSettings reads a file before it replaces it: a FIFO in its place would block the closing window.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile()) {
        return false;
    }
    QSettings settings(path, QSettings::IniFormat);
    // Written whole: whatever a broken or older file held goes.
    settings.clear();
    for (const RememberedField& field : kRememberedFields) {
        if (const QLineEdit* edit = FieldOf(dialog, field)) {
            const bool kept = std::find(notKept.begin(), notKept.end(), field.name) == notKept.end();
            settings.setValue(QString::fromLatin1(field.key), kept ? edit->text() : QString());
        }
    }
    if (const auto* heights = dialog.findChild<const QComboBox*>(QStringLiteral("heightsBox"))) {
        settings.setValue(QString::fromLatin1(kHeightsKey), QString::number(heights->currentIndex()));
    }
    for (const auto& [name, key] : {std::pair{"uniqueNamesBox", kUniqueNamesKey},
                                    {"turnWithLineBox", kTurnWithLineKey},
                                    {"moveLookAlikesBox", kMoveLookAlikesKey}}) {
        if (const auto* box = dialog.findChild<const QCheckBox*>(QString::fromLatin1(name))) {
            settings.setValue(QString::fromLatin1(key),
                              box->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
        }
    }
    settings.setValue(QString::fromLatin1(kGeometryKey), dialog.saveGeometry());
    settings.setValue(QString::fromLatin1(kTemplateFolderKey), Utf8ToUtf16(templateFolder));
    if (!map.path.isEmpty()) {
        settings.setValue(QString::fromLatin1(kMapPictureKey), map.path);
        settings.setValue(QString::fromLatin1(kMapSizeKey), map.size);
    }
    if (!keptNames.empty()) {
        settings.beginWriteArray(QString::fromLatin1(kKeptNamesArray), static_cast<int>(keptNames.size()));
        int index = 0;
        for (const auto& [templatePath, names] : keptNames) {
            settings.setArrayIndex(index++);
            QStringList list;
            for (const std::string& name : names) {
                list.push_back(Utf8ToUtf16(name));
            }
            settings.setValue(QString::fromLatin1(kKeptPathKey), Utf8ToUtf16(templatePath));
            settings.setValue(QString::fromLatin1(kKeptNamesKey), list);
        }
        settings.endArray();
    }
    settings.sync();
    // A file that was broken keeps its FormatError from the reading; only a failed write is an AccessError.
    return settings.status() != QSettings::AccessError;
}

WindowMemory::KeptNameMap WindowMemory::RestoreKeptNames(const std::string& statePath)
{
    const QString path = Utf8ToUtf16(statePath);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return {};
    }
    QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        return {};
    }
    KeptNameMap kept;
    const int count = settings.beginReadArray(QString::fromLatin1(kKeptNamesArray));
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        const QString templatePath = settings.value(QString::fromLatin1(kKeptPathKey)).toString();
        const QStringList names = settings.value(QString::fromLatin1(kKeptNamesKey)).toStringList();
        if (templatePath.isEmpty() || names.isEmpty()) {
            continue; // a broken entry is as good as none
        }
        std::vector<std::string>& list = kept[Utf16ToUtf8(templatePath)];
        for (const QString& name : names) {
            list.push_back(Utf16ToUtf8(name));
        }
    }
    settings.endArray();
    return kept;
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

} // namespace kestrovan
