#pragma once

#include <optional>

#include <QString>

class QWidget;

namespace kestrovan {

/** The system's file-open dialog, with a hook through which tests give the answer without a modal window. */
class FileChooser
{
public:
    // Full path of the existing file the user chose, or empty text when the user cancelled.
    static QString GetOpenFileName(QWidget* parent, const QString& filter);

    // Test hook: the next GetOpenFileName returns this answer (empty text for a cancel) without showing a window.
    static void SetNextAnswerForTesting(const QString& answer);

private:
    static std::optional<QString>& NextAnswer();
};

} // namespace kestrovan
