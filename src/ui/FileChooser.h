#pragma once

#include <optional>

#include <QString>

class QWidget;

namespace kestrovan {

/** The system's file-open dialog, with a hook through which tests give the answer without a modal window. */
class FileChooser
{
public:
    // The filter for templates: .sqf in any case, as file systems that tell case apart may hold "BASE.SQF".
    static constexpr const char* kTemplateFilter = "SQF scripts (*.sqf *.sqF *.sQf *.sQF *.Sqf *.SqF *.SQf *.SQF)";
    /** What the program asked the dialog for. */
    struct Request
    {
        QString directory;
        QString filter;
    };

    // Full path of the existing file the user chose, or empty text when the user cancelled. The dialog opens in
    // the directory, or where the system likes when it is empty.
    static QString GetOpenFileName(QWidget* parent, const QString& directory, const QString& filter);

    // Test hook: the next GetOpenFileName returns this answer (empty text for a cancel) without showing a window.
    static void SetNextAnswerForTesting(const QString& answer);
    // Test hook: what the last GetOpenFileName asked for.
    static Request LastRequestForTesting();

private:
    static std::optional<QString>& NextAnswer();
    static Request& LastRequest();
};

} // namespace kestrovan
