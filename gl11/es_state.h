// The ES calls behind the subset's state calls that ES 3.0 / WebGL 2 has under the same name
// and meaning. The callers have checked every argument already, as OpenGL 1.1 would.
#pragma once

namespace gl11 {

void EsSetCapability(unsigned int cap, bool enabled);
void EsDepthFunc(unsigned int func);
void EsClearDepth(float depth);
void EsClearColor(float red, float green, float blue, float alpha);
void EsClearStencil(int s);
void EsLineWidth(float width);
void EsClear(unsigned int mask);
void EsFlush();
void EsFinish();
void EsViewport(int x, int y, int width, int height);

}  // namespace gl11
