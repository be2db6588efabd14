#pragma once

#include <optional>

#include <QString>

class QWidget;

namespace kestrovan {

/** Asks for the terrain's map picture and the metres it covers, with a hook through which tests answer it
 *  without a modal window. */
class MapDialog
{
public:
    /** What the user chose. */
    struct Answer
    {
        enum class Choice
        {
            Cancel,
            Use,   // the picture at path, covering sizeText metres
            Remove // no map
        };
        Choice choice = Choice::Cancel;
        QString path;
        QString sizeText;
    };

    // The file filter of map pictures: PNG and JPEG in any usual spelling.
    static constexpr const char* kPictureFilter = "Map pictures (*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG)";

    // Shows the dialog with the picture and size in use filled in; "Choose…" in it opens the file dialog.
    static Answer Ask(QWidget* parent, const QString& path, const QString& sizeText);

    // Test hook: the next Ask returns this answer without showing a window.
    static void SetNextAnswerForTesting(const Answer& answer);

private:
    static std::optional<Answer>& NextAnswer();
};

} // namespace kestrovan
