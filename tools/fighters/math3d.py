"""Quaternions and 3-vectors, built as the engine builds them."""
import math


def q_mul(a, b):
    aw, ax, ay, az = a
    bw, bx, by, bz = b
    return (aw * bw - ax * bx - ay * by - az * bz,
            aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw)


def q_axis(axis, degrees):
    h = math.radians(degrees) / 2
    s = math.sin(h)
    return (math.cos(h), axis[0] * s, axis[1] * s, axis[2] * s)


def q_euler(e):
    # yaw * pitch * roll: z first, then x, then y
    return q_mul(q_mul(q_axis((0, 1, 0), e[1]), q_axis((1, 0, 0), e[0])), q_axis((0, 0, 1), e[2]))


def q_rotate(q, v):
    w, x, y, z = q
    p = (0.0, v[0], v[1], v[2])
    r = q_mul(q_mul(q, p), (w, -x, -y, -z))
    return (r[1], r[2], r[3])


def q_slerp(a, b, k):
    d = sum(x * y for x, y in zip(a, b))
    if d < 0:
        b, d = tuple(-x for x in b), -d
    if d > 0.9995:
        q = tuple(x + (y - x) * k for x, y in zip(a, b))
    else:
        th = math.acos(d)
        sa, sb = math.sin((1 - k) * th) / math.sin(th), math.sin(k * th) / math.sin(th)
        q = tuple(x * sa + y * sb for x, y in zip(a, b))
    n = math.sqrt(sum(x * x for x in q))
    return tuple(x / n for x in q)


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))



def q_conj(q):
    return (q[0], -q[1], -q[2], -q[3])


def euler_of(q):
    """Euler degrees (x, y, z) of q in the engine's order (q = yaw * pitch * roll)."""
    w, x, y, z = q
    # rotation matrix rows
    m00 = 1 - 2 * (y * y + z * z); m01 = 2 * (x * y - w * z); m02 = 2 * (x * z + w * y)
    m10 = 2 * (x * y + w * z); m11 = 1 - 2 * (x * x + z * z); m12 = 2 * (y * z - w * x)
    m20 = 2 * (x * z - w * y); m22 = 1 - 2 * (x * x + y * y)
    sx = max(-1.0, min(1.0, -m12))
    ex = math.asin(sx)
    if abs(sx) < 0.99999:
        ey = math.atan2(m02, m22)
        ez = math.atan2(m10, m11)
    else:
        ey = math.atan2(-m20, m00)
        ez = 0.0
    return (math.degrees(ex), math.degrees(ey), math.degrees(ez))


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def mul(a, k):
    return tuple(x * k for x in a)


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    n = math.sqrt(dot(a, a))
    return mul(a, 1.0 / n) if n > 1e-9 else (0.0, 0.0, 0.0)

