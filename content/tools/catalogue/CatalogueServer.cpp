// A small catalogue server for trying the more-games row: serves a folder (the sample that
// make_catalogue writes) on the loopback address only.
// usage: catalogue_server [--root DIR] [--port N] [--version N]
//   --root DIR     the folder served at "/" (default: the build's sample, catalogue/)
//   --port N       the port on 127.0.0.1 (default 8765; 0 = any free port, printed first)
//   --delay-ms N   wait N ms before answering each picture (a slow network, for measuring)
//   --version N    answer the catalogue with this "updateTime" instead of the file's, to try a
//                  new catalogue version (the game then downloads every picture again)
// The game's base address is then http://127.0.0.1:N/app/ (`--catalogue-url`).
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <cstdlib>
#include <regex>
#include <string>

int main(int argc, char** argv) {
  std::string root = DINO_SAMPLE_CATALOGUE_DIR;
  int port = 8765;
  long version = -1;
  int delayMs = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--root") root = argv[i + 1];
    else if (flag == "--port") port = std::atoi(argv[i + 1]);
    else if (flag == "--version") version = std::atol(argv[i + 1]);
    else if (flag == "--delay-ms") delayMs = std::atoi(argv[i + 1]);
    else {
      std::fprintf(stderr, "catalogue_server: unknown flag %s\n", flag.c_str());
      return 2;
    }
  }
  httplib::Server server;
  if (version >= 0) {
    // The catalogue with its version replaced; everything else comes from the folder.
    server.Get("/app/json/moregamesandroid.json", [root, version](const httplib::Request&, httplib::Response& res) {
      std::FILE* f = std::fopen((root + "/app/json/moregamesandroid.json").c_str(), "rb");
      if (!f) {
        res.status = 404;
        return;
      }
      std::string text;
      char buf[4096];
      for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
      std::fclose(f);
      text = std::regex_replace(text, std::regex("\"updateTime\"\\s*:\\s*-?[0-9]+"),
                                "\"updateTime\": " + std::to_string(version));
      res.set_content(text, "application/json");
    });
  }
  if (delayMs > 0)
    server.set_pre_routing_handler([delayMs](const httplib::Request& req, httplib::Response&) {
      if (req.path.find("/pic/") != std::string::npos) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      return httplib::Server::HandlerResponse::Unhandled;
    });
  if (!server.set_mount_point("/", root)) {
    std::fprintf(stderr, "catalogue_server: %s is not a folder\n", root.c_str());
    return 1;
  }
  server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    std::printf("%d %s\n", res.status, req.path.c_str());
    std::fflush(stdout);
  });
  const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound < 0) {
    std::fprintf(stderr, "catalogue_server: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  std::printf("catalogue server: http://127.0.0.1:%d/app/ (serving %s)\n", bound, root.c_str());
  std::fflush(stdout);
  return server.listen_after_bind() ? 0 : 1;
}
