#pragma once

#include <cstdint>
#include <string>

#include "cli/CliCommand.h"

namespace kestrovan {

/** kestrovan-cli points: prints a line of points along a bearing, or writes them to a points file. */
class PointsCommand : public CliCommand
{
public:
    const char* Name() const override;
    const char* Summary() const override;
    const char* Synopsis() const override;
    const char* Description() const override;
    void Declare(CLI::App& command) override;
    std::string Check(const CLI::App& command) override;
    int Run(const std::string& programDirectory, std::ostream& out, std::ostream& err) const override;

private:
    /** What the run takes, every number already read. */
    struct Arguments
    {
        float originX = 0.0f;
        float originY = 0.0f;
        float distance = 0.0f;
        float angle = 0.0f;
        std::int32_t count = 0;
        std::string outputFile; // empty means stdout
    };

    Arguments m_arguments;
    std::string m_originX;
    std::string m_originY;
    std::string m_distance;
    std::string m_angle;
    std::string m_count;
};

} // namespace kestrovan
