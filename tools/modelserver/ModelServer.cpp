// Serves one file as /ggml-tovrastt.bin over HTTPS on 127.0.0.1, with byte
// ranges and an optional rate limit, so that a test build of Talqo can fetch
// its model from this machine.
//
//   talqo-model-server --cert cert.pem --key key.pem --file model.bin [--port 8443] [--rate bytes-per-second]

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::size_t kChunk = 64 * 1024;

int usage()
{
    std::cerr << "usage: talqo-model-server --cert FILE --key FILE --file FILE [--port N] [--rate BYTES_PER_SECOND]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::map<std::string, std::string> options { { "--port", "8443" }, { "--rate", "0" } };
    for (int i = 1; i + 1 < argc; i += 2)
        options[argv[i]] = argv[i + 1];
    if (!options.count("--cert") || !options.count("--key") || !options.count("--file") || argc % 2 == 0)
        return usage();

    const int fd = ::open(options["--file"].c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info { };
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        std::perror(options["--file"].c_str());
        return 1;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    const double rate = std::stod(options["--rate"]);

    httplib::SSLServer server(options["--cert"].c_str(), options["--key"].c_str());
    if (!server.is_valid()) {
        std::cerr << "talqo-model-server: the certificate or key cannot be used\n";
        return 1;
    }
    server.Get("/ggml-tovrastt.bin", [&](const httplib::Request& request, httplib::Response& response) {
        std::cerr << "GET Range: " << (request.has_header("Range") ? request.get_header_value("Range") : "-") << "\n";
        // httplib answers 206 with the requested part itself and asks only for those bytes.
        response.set_content_provider(
            size, "application/octet-stream", [&](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                std::string buffer(std::min(length, kChunk), '\0');
                const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), static_cast<off_t>(offset));
                if (got <= 0)
                    return false;
                if (rate > 0)
                    std::this_thread::sleep_for(std::chrono::duration<double>(static_cast<double>(got) / rate));
                return sink.write(buffer.data(), static_cast<std::size_t>(got));
            });
    });

    const int port = std::stoi(options["--port"]);
    std::cerr << "talqo-model-server: https://127.0.0.1:" << port << "/ggml-tovrastt.bin (" << size << " bytes)\n";
    if (!server.listen("127.0.0.1", port)) {
        std::cerr << "talqo-model-server: cannot listen on port " << port << "\n";
        return 1;
    }
    return 0;
}
