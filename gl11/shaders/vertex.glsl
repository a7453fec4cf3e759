in vec4 vestrimo_position;
in vec4 vestrimo_color;
out vec4 v_color;
void main() {
    v_color = vestrimo_color;
    gl_Position = vestrimo_position;
}
