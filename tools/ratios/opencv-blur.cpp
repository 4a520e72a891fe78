// The reference blur for the ratio table: OpenCV's GaussianBlur on one thread, on the picture the
// box-blur benchmark blurs (1024 x 1024 RGBA, opaque stripes 8 rows high on transparent), with the
// Gaussian of the variance of three box passes of each amount (3 x ((b + 1)^2 - 1) / 12) and the
// kernel size OpenCV chooses for it. Built by tools/ratios.sh from Debian's libopencv-dev; not part
// of the game.
//
// usage: opencv-blur AMOUNT... ; prints a line per amount: {"amount": b, "ms_per_mp": median of 5}

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

int main(int argc, char** argv) {
    cv::setNumThreads(1);
    const int side = 1024;
    cv::Mat source(side, side, CV_8UC4, cv::Scalar(0, 0, 0, 0));
    for (int y = 0; y < side; y += 16)
        source(cv::Rect(0, y, side, 8)).setTo(cv::Scalar(0x40, 0xA0, 0x20, 0xFF));
    cv::Mat target;
    for (int i = 1; i < argc; ++i) {
        const double amount = std::strtod(argv[i], nullptr);
        const double sigma = std::sqrt(3 * ((amount + 1) * (amount + 1) - 1) / 12);
        std::vector<double> runs;
        for (int r = 0; r < 5; ++r) {
            int rounds = 0;
            const auto start = std::chrono::steady_clock::now();
            double seconds = 0;
            while (seconds < 0.3) {
                cv::GaussianBlur(source, target, cv::Size(), sigma, sigma, cv::BORDER_CONSTANT);
                ++rounds;
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
            runs.push_back(seconds / rounds * 1000 * 1e6 / (double(side) * side));
        }
        std::sort(runs.begin(), runs.end());
        std::printf("{\"amount\": %g, \"ms_per_mp\": %.4f}\n", amount, runs[runs.size() / 2]);
    }
    return 0;
}
