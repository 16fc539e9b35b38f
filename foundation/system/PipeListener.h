#pragma once

class Pipe;

// Told by the wait loop that a pipe can be read without blocking.
class PipeListener {
public:
    virtual ~PipeListener() = default;
    virtual void pipeReady(Pipe& pipe) = 0;
};
