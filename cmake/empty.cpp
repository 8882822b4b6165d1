// Gives a library that consists of headers alone one object file.
