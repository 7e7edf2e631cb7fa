#pragma once
// Shared pieces of the engine-core tests: a clean director per test and a renderer that records
// what was drawn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "core/Director.h"
#include "core/Node.h"
#include "render/Renderer.h"

namespace engine::testing {

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override { Director::getInstance()->reset(); }

    static Director* director() { return Director::getInstance(); }
    // Logs outlive TearDown, where nodes still on stage leave it and write to them.
    std::vector<std::string> log;
    std::vector<std::string> stageLog;
    static void runFrames(int n, Renderer* renderer = nullptr) {
        for (int i = 0; i < n; ++i) director()->runFrame(renderer);
    }
};

class RecordingRenderer : public Renderer {
public:
    struct Quad {
        Texture* texture;
        Vertex corners[4];
    };
    void drawQuad(Texture* texture, const Vertex (&corners)[4]) override {
        Quad q{texture, {corners[0], corners[1], corners[2], corners[3]}};
        quads.push_back(q);
    }
    void pushClip(const Rect&) override {}
    void popClip() override {}

    std::vector<Quad> quads;
};

// A node that logs its lifecycle and drawing into a shared list, by name.
class LoggingNode : public Node {
public:
    static LoggingNode* create(std::vector<std::string>* log, std::string name) {
        auto* node = new LoggingNode(log, std::move(name));
        node->autorelease();
        return node;
    }
    void onEnter() override {
        log->push_back("enter " + name);
        Node::onEnter();
    }
    void onExit() override {
        Node::onExit();
        log->push_back("exit " + name);
    }
    void draw(Renderer&, const AffineTransform&) override { log->push_back("draw " + name); }
    ~LoggingNode() override {
        if (destroyed) *destroyed = true;
    }

    std::vector<std::string>* log;
    std::string name;
    bool* destroyed = nullptr;

private:
    LoggingNode(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
};

}  // namespace engine::testing
