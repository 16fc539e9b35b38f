/*
 * Changes to the logos' folder on construction and restores the directory on destruction.
 */
#include "LogoDirectory.h"

#include "foundation/system/SystemProcess.h"

LogoDirectory::LogoDirectory(SystemProcess& process)
    : m_process(process)
{
    m_process.changeDirectory(PATH);
}

LogoDirectory::~LogoDirectory()
{
    m_process.restoreDirectory();
}
