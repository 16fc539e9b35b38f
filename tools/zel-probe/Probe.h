#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>

class ProbeLink;
class SystemProcess;
class SystemSignal;

// Sends request documents one at a time and prints every document the server sends, one line
// each, in arrival order. After each request it waits for the response (a "GameMasterResponse"
// document) before the next one goes out. Documents come from files given, or one per line from
// standard input while it stays open.
class Probe {
public:
    // The program's exit codes.
    static constexpr int DONE = 0;
    static constexpr int UNANSWERED = 5; // a document got no response in time, or was refused
    static constexpr int LOST = 20;      // no connection, or it ended while a response was awaited

    struct Options {
        std::chrono::milliseconds responseTimeout{10000};
        // How long to go on printing after the last response.
        std::chrono::milliseconds linger{0};
        bool fromStandardInput = true;
    };

    Probe(SystemProcess& process, const Options& options);
    ~Probe();
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    // A signal for a link to raise when documents arrive.
    const std::shared_ptr<SystemSignal>& linkSignal() const { return m_linkSignal; }
    void queue(std::string document) { m_documents.push_back(std::move(document)); }
    // Runs until every document has been answered and the input has ended; the exit code.
    int run(ProbeLink& link);

private:
    using Clock = std::chrono::steady_clock;

    void readInput();
    void takeLines();
    bool printArrivals(ProbeLink& link);
    bool sendNext(ProbeLink& link);
    bool inputEnded() const { return !m_reading && m_documents.empty(); }
    static void note(const std::string& text);

    SystemProcess& m_process;
    Options m_options;
    std::shared_ptr<SystemSignal> m_linkSignal;
    std::shared_ptr<SystemSignal> m_inputSignal;
    std::deque<std::string> m_documents;
    std::string m_partial;
    bool m_reading;
    std::optional<Clock::time_point> m_awaiting;
    int m_result = DONE;
};
