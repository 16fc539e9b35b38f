// Stands in for the robot program: writes the bytes of the file named by its one argument to
// standard output in one write, then ends. Ends with 2 without exactly one argument.

#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::ifstream file(argv[1], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!bytes.empty() && ::write(1, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        return 1;
    return 0;
}
